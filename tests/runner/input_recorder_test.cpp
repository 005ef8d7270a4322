// Recorded input as a script: every pause, however long, comes back as the same frames.
#include "runner/input_recorder.h"

#include <gtest/gtest.h>

#include "runner/script.h"

namespace runner {
namespace {

constexpr std::uint64_t kDay = 24 * 60 * 60 * 60;  // frames

TEST(InputRecorder, EveryPauseReplaysAsTheSameFramesHoweverLong) {
    for (std::uint64_t pause : {std::uint64_t{1}, std::uint64_t{7}, kDay, kDay + 1, 3 * kDay + 7}) {
        SCOPED_TRACE(pause);
        std::uint64_t frame = 100;
        InputRecorder recorder([&frame] { return frame; });
        frame += pause;
        recorder.backKey();
        frame += pause;  // the run goes on as long again after the last input

        ParsedScript parsed = parseScript(recorder.script());
        ASSERT_TRUE(parsed.script) << parsed.error.describe("recording");
        std::uint64_t before = 0, after = 0;
        bool keyed = false;
        for (const Command& c : parsed.script->commands) {
            if (c.kind == CommandKind::KeyBack) keyed = true;
            if (c.kind == CommandKind::Wait)
                (keyed ? after : before) += static_cast<std::uint64_t>(framesFor(c.seconds));
        }
        EXPECT_TRUE(keyed);
        EXPECT_EQ(before, pause);
        EXPECT_EQ(after, pause);
    }
}

}  // namespace
}  // namespace runner
