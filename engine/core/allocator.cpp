// The C library's settings for big blocks.
#include "engine/core/allocator.h"

#include <cstdlib>  // says which C library this is

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

#if defined(__GLIBC__)

namespace {

// Above the window-sized pictures (768 x 1024 x 4 bytes is 3 MB) and the photo's rows.
constexpr int kMappedFrom = 8 << 20;
// Freed heap above this much goes back to the system: a photo's buffers and a scene's
// pictures are reused, while a scene change's worth of pictures is still given back.
constexpr int kGivenBackFrom = 32 << 20;

}  // namespace

void keepBigBlocksInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kGivenBackFrom);
}

#else

void keepBigBlocksInTheHeap() {}

#endif

}  // namespace engine
