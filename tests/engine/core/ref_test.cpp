// makeAutoreleased, the one shape of every create: through init(args...) or a named initialisation.
#include "engine/core/ref.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/runtime.h"

namespace {

// A Ref whose initialisations succeed or fail as asked and keep what they were given.
class Part : public engine::Ref {
  public:
    bool init(int size) {
        size_ = size;
        return size > 0;
    }
    bool initWithName(const std::string& name, int size) {
        name_ = name;
        return init(size);
    }
    int size_ = 0;
    std::string name_;
};

class MakeAutoreleased : public ::testing::Test {
  protected:
    engine::Runtime runtime_;
};

TEST_F(MakeAutoreleased, GivesTheInitialisedObjectToThePool) {
    Part* plain = engine::makeAutoreleased<Part>(3);
    Part* named = engine::makeAutoreleased<Part>(&Part::initWithName, std::string("wing"), 4);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(plain->size_, 3);
    EXPECT_EQ(named->name_, "wing");
    EXPECT_EQ(named->size_, 4);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 2u);
}

TEST_F(MakeAutoreleased, AFailedInitialisationGivesNullAndLeavesNothingAlive) {
    const std::size_t before = engine::Ref::liveCount();
    EXPECT_EQ(engine::makeAutoreleased<Part>(0), nullptr);
    EXPECT_EQ(engine::makeAutoreleased<Part>(&Part::initWithName, std::string("tail"), -1),
              nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

}  // namespace
