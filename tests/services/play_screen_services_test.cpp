// What the services put on the play screen: the coin counter on the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "persistence/custom_debug.h"
#include "play/game_play_fixture.h"
#include "play/game_static.h"
#include "services/player_info.h"
#include "services/services_setup.h"

namespace {

class PlayScreenServicesTest : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        registerServiceExtensions(engine);
        putLevel("Misson", 1, play_test::onePairLevel());
    }
    void TearDown() override {
        GameStatic::playerInfo.reset();
        GamePlayFixture::TearDown();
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
    EXPECT_EQ(textOf(counter->find("numCoin")), "12");
    EXPECT_NE(CustomDebug::pDocument.find("PlayerCoin :: 12"), std::string::npos);

    store.setInt("player_coin", 30);  // a purchase made elsewhere
    step();
    EXPECT_EQ(textOf(counter->find("numCoin")), "30");
    PlayerInfo::saveCoin(4);
    EXPECT_EQ(textOf(counter->find("numCoin")), "4") << "at once";

    // Clear of every other piece of the bar.
    const auto [lo, hi] = extent(*counter);
    for (const Node* piece : counter->parent()->children()) {
        if (piece == counter || !piece->activeSelf()) continue;
        const auto [l, h] = extent(*piece);
        if (l > h) continue;
        EXPECT_TRUE(hi <= l || h <= lo) << piece->name << " " << l << ".." << h << " vs " << lo << ".." << hi;
    }
}

}  // namespace
