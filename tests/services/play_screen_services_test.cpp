// What the services put on the play screen: the coin counter on the top bar, the video error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "persistence/custom_debug.h"
#include "persistence/string_utils.h"
#include "play/game_play_fixture.h"
#include "play/game_static.h"
#include "screens/popup_screens.h"
#include "screens/shop.h"
#include "screens/toast.h"
#include "services/player_info.h"
#include "services/services_setup.h"

namespace {

class PlayScreenServicesTest : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        registerPopupScreens(engine);  // as in the game: the popups' extensions come first
        calls.leavePopupsToScreens();
        registerServiceExtensions(engine);
        putLevel("Misson", 1, play_test::onePairLevel());
    }
    static std::string textOf(const Node* n) {
        const Text* t = n ? n->get<Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
};

// The left and right edge of a piece of the bar in the bar's units: its own picture, else its
// children's.
std::pair<float, float> extent(const Node& n) {
    float lo = 1e9f, hi = -1e9f;
    if (const Image* i = n.get<Image>()) {
        lo = -i->size.x / 2;
        hi = i->size.x / 2;
    }
    for (const Node* c : n.children())
        if (const Image* i = c->get<Image>()) {
            lo = std::min(lo, c->localPosition.x - i->size.x / 2);
            hi = std::max(hi, c->localPosition.x + i->size.x / 2);
        }
    return {n.localPosition.x + lo, n.localPosition.x + hi};
}

TEST_F(PlayScreenServicesTest, TheTopBarShowsTheCoinsHeldAndEveryChangeAtOnce) {
    store.setInt("player_coin", 12);
    CustomDebug::pDocument.clear();
    open();
    Node* counter = engine.find("Canvas/TopBar/PlayerInfo");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(GameStatic::playerInfo.get(), counter);
    // What the popups handed over is still there.
    EXPECT_NE(GameStatic::store.get(), nullptr);
    EXPECT_NE(GameStatic::recoverLifePopup.get(), nullptr);
    EXPECT_NE(GameStatic::toastPool.get(), nullptr);
    EXPECT_EQ(textOf(counter->find("numCoin")), "12");
    EXPECT_NE(CustomDebug::pDocument.find("PlayerCoin :: 12"), std::string::npos);

    store.setInt("player_coin", 30);  // a purchase made elsewhere
    step();
    EXPECT_EQ(textOf(counter->find("numCoin")), "30");
    PlayerInfo::saveCoin(4);
    EXPECT_EQ(textOf(counter->find("numCoin")), "4") << "at once";

    // A touch opens the shop on its coin tab, as on the menu.
    counter->get<Button>()->click();
    EXPECT_TRUE(play->pn_Shop->activeSelf());
    ASSERT_NE(StoreController2::instance.get(), nullptr);
    EXPECT_TRUE(StoreController2::instance->isCoinTab());

    // Clear of every other piece of the bar.
    const auto [lo, hi] = extent(*counter);
    for (const Node* piece : counter->parent()->children()) {
        if (piece == counter || !piece->activeSelf()) continue;
        const auto [l, h] = extent(*piece);
        if (l > h) continue;
        EXPECT_TRUE(hi <= l || h <= lo) << piece->name << " " << l << ".." << h << " vs " << lo << ".." << hi;
    }
}

// The one wording of the menu's gift panel, in a line of its own between the offer and its buttons.
TEST_F(PlayScreenServicesTest, TheVideoErrorTextsSayTheOneWordingClearOfEveryButton) {
    open();
    for (const char* path :
         {"Canvas/pn_1LifeOr30s/error_load_video_1", "Canvas/pn_continue_die_froze/error_load_video_2"}) {
        SCOPED_TRACE(path);
        Node* error = engine.sceneRoot().find(path);
        ASSERT_NE(error, nullptr);
        const Text* t = error->get<Text>();
        EXPECT_EQ(t->text, StringUtils::video_not_ready);
        // A line of text takes about its font size in height, a little more with the descenders.
        const float y = error->localPosition.y, half = t->fontSize * 0.65f;
        for (const Node* piece : error->parent()->children()) {
            if (piece == error) continue;
            float pieceHalf = 0.0f;
            if (const Image* i = piece->get<Image>()) pieceHalf = i->size.y / 2;
            if (const Text* pt = piece->get<Text>()) pieceHalf = std::max(pieceHalf, pt->fontSize * 0.65f);
            if (pieceHalf == 0.0f) continue;
            const float py = piece->localPosition.y;
            EXPECT_TRUE(y + half <= py - pieceHalf || py + pieceHalf <= y - half)
                << piece->name << " at " << py << " +-" << pieceHalf << " vs " << y << " +-" << half;
        }
    }
}

}  // namespace
