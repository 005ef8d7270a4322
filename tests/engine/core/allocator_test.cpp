// Picture-sized blocks from the heap, where freed pages are used again, not mapped afresh.
#include "engine/core/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

struct BlockCase {
    const char* name;
    std::size_t bytes;
    bool mapped;  // a mapping of its own
};

// About 3 MiB, 2.3 MiB and 256 MiB. The first two are above glibc's usual starting threshold of
// 128 KiB, so without the setting they could each get a mapping of their own.
constexpr BlockCase kBlocks[] = {
    {"a window-sized picture", 768 * 1024 * 4, false},
    {"a photo's rows", 768 * 3 * 1024 + 1024, false},
    {"a picture at the largest side the engine takes", 8192 * 8192 * 4, true},
};

TEST(Allocator, PictureSizedBlocksComeFromTheHeapAndOnlyHugeOnesAreMapped) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the settings are the C library's own; this one has none, or is replaced";
#else
    engine::keepBigBlocksInTheHeap();
    for (const BlockCase& block : kBlocks) {
        SCOPED_TRACE(block.name);
        // hblks is the number of blocks that malloc holds as separate mappings, so the difference
        // across one allocation tells where it came from.
        const std::size_t mappedBefore = mallinfo2().hblks;
        // volatile keeps the compiler from dropping an allocation whose contents are never read.
        std::unique_ptr<volatile char[]> bytes(new volatile char[block.bytes]);
        bytes[block.bytes - 1] = 1;
        EXPECT_EQ(mallinfo2().hblks - mappedBefore, block.mapped ? 1u : 0u);
    }
#endif
}

}  // namespace
