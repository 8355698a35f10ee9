// Every test starts, and leaves, the game-wide statics as a fresh run has them: one reset here
// instead of each fixture putting back what it or an earlier test changed.
#include <gtest/gtest.h>

#include "app/game_statics.h"

namespace {

class FreshGame : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { GameStatics::remember(); }
    // Before the fixture is made, and after it is gone (no static points into its freed engine).
    void OnTestStart(const ::testing::TestInfo&) override { GameStatics::resetToFresh(); }
    void OnTestEnd(const ::testing::TestInfo&) override { GameStatics::resetToFresh(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGame);
    return true;
}();

}  // namespace
