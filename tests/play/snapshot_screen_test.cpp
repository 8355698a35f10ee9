// The saved game on the real play screen: written on its first frame and after a pair, and resumed by
// the next classic screen.
#include <gtest/gtest.h>

#include "board/int_grid.h"
#include "game_play_fixture.h"
#include "play/game_static.h"

namespace play_test {

class SnapshotOnScreen : public GamePlayFixture {
  protected:
    void TearDown() override {
        GameStatic::mapData = nullptr;
        GamePlayFixture::TearDown();
    }
};

TEST_F(SnapshotOnScreen, ClassicScreenLeftAfterAPairResumesItsBoard) {
    PlayModes::modePlay = 1;
    putLevel("Classic", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {1, 5, 1}, {1, 6, 1}, {2, 8, 2}, {2, 9, 2}}));
    open();
    EXPECT_FALSE(store.getString("map_data").empty()) << "the first frame writes the board";
    EXPECT_EQ(store.getInt("can_continue", 0), 1);
    pair({1, 1}, {1, 2});
    ASSERT_EQ(map->MAP[0][1][1], -1);
    const IntGrid left = map->MAP[0];
    const std::string saved = store.getString("map_data");

    GameStatic::loadOldGameRegular();
    ASSERT_TRUE(GameStatic::hasMapData());
    engine.scenes().load(kPlaySceneName);
    reopen();
    EXPECT_TRUE(map->MAP[0] == left) << "the pair removed before leaving stays removed";
    EXPECT_EQ(map->getKobble(1, 1), nullptr);
    ASSERT_NE(map->getKobble(1, 5), nullptr);
    EXPECT_EQ(map->mapState, MapState::playing);
}

}  // namespace play_test
