// Several fingers on a page become the game's one finger: the first one down, and no other until
// it lifts.
#include "engine/input/first_finger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using engine::FirstFinger;
using engine::PointerChange;
using engine::TouchPhase;
using engine::Vec2;

// Feeds sequences of pointer changes to a FirstFinger and compares the touch steps it gives back.
// seen runs one row through a single new FirstFinger, so what is held carries over from pointer to
// pointer but not to the next row, and spells the steps as text such as "B10 M20 E30 ". The
// parameterised test compares that text with the row's; the last test calls the finger directly to
// check forget.
struct Pointer {
    PointerChange change;
    int id;
    float x;
};

// What the game saw, one letter a phase (B, M, E, C) and the x it was at.
std::string seen(const std::vector<Pointer>& pointers) {
    FirstFinger finger;
    std::string out;
    for (const Pointer& p : pointers) {
        for (const FirstFinger::Step& step : finger.follow(p.change, p.id, Vec2(p.x, 0))) {
            // The phase's number is the index, so TouchPhase has to count began, moved, ended and
            // cancelled from 0 in this order.
            static const char kLetters[] = "BMEC";
            out += kLetters[static_cast<int>(step.phase)];
            out += std::to_string(static_cast<int>(step.pixels.x)) + " ";
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Pointer> pointers;
    std::string seen;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr auto Down = PointerChange::Down;
constexpr auto Move = PointerChange::Move;
constexpr auto Up = PointerChange::Up;
constexpr auto Cancel = PointerChange::Cancel;

// One change can give two steps: when id 1 goes down again at 40 without a release, the old touch
// ends at 20, where it was last seen, and a new one begins at 40.
const Case kCases[] = {
    {"OneFingerDownMovedAndLifted", {{Down, 1, 10}, {Move, 1, 20}, {Up, 1, 30}}, "B10 M20 E30 "},
    {"ASecondFingerIsIgnoredWhileTheFirstIsDown",
     {{Down, 1, 10}, {Down, 2, 50}, {Move, 2, 60}, {Move, 1, 20}, {Up, 2, 70}, {Up, 1, 30}},
     "B10 M20 E30 "},
    {"AFingerThatCameDownMeanwhileStaysIgnoredAfterTheFirstLifts",
     {{Down, 1, 10}, {Down, 2, 50}, {Up, 1, 30}, {Move, 2, 60}, {Up, 2, 70}, {Down, 3, 80}},
     "B10 E30 B80 "},
    {"ACancelledFingerEndsItsTouchAsCancelled", {{Down, 1, 10}, {Cancel, 1, 15}}, "B10 C15 "},
    {"APressWhoseReleaseWasLostEndsTheOldTouchFirst",
     {{Down, 1, 10}, {Move, 1, 20}, {Down, 1, 40}, {Up, 1, 45}},
     "B10 M20 E20 B40 E45 "},
    {"AMouseMovingWithNoButtonHeldIsNoTouch", {{Move, 1, 10}, {Up, 1, 20}}, ""},
};

class FirstFingerCase : public testing::TestWithParam<Case> {};

TEST_P(FirstFingerCase, TheGameSeesOnlyItsFinger) {
    EXPECT_EQ(seen(GetParam().pointers), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(FirstFinger, FirstFingerCase, testing::ValuesIn(kCases),
                         testing_support::NamedAfterRow());

TEST(FirstFinger, AForgottenFingerLetsTheNextOneIn) {
    FirstFinger finger;
    finger.follow(Down, 1, Vec2(10, 0));
    finger.forget();  // the page was hidden; the platform ended the touch itself
    EXPECT_FALSE(finger.down());
    // The late release finds no finger held, so the game does not hear a second end.
    EXPECT_TRUE(finger.follow(Up, 1, Vec2(10, 0)).empty());
    ASSERT_EQ(finger.follow(Down, 2, Vec2(30, 0)).size(), 1u);
    EXPECT_TRUE(finger.down());
}

}  // namespace
