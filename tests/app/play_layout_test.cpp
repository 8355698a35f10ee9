// The play screen on every shipped level and every window shape, read through the state dump: the
// board clear of the bars, every tile on screen, and cells nearly as large as the room allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "board/map.h"
#include "persistence/save.h"
#include "platform/resources.h"
#include "play/map_play.h"
#include "play/play_fixture.h"
#include "play/play_scene.h"
#include "support/program_paths.h"

namespace {

using nlohmann::json;

struct Shape {
    const char* name;
    int width, height;
    float scale;
    int insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;  // pixels kept clear
};

struct Box {
    float x, y, w, h;
    static Box of(const json& r) {
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    float right() const { return x + w; }
    float top() const { return y + h; }
    // Overlap beyond half a pixel of rounding.
    bool overlaps(const Box& o) const {
        return std::min(right(), o.right()) - std::max(x, o.x) > 0.5f &&
               std::min(top(), o.top()) - std::max(y, o.y) > 0.5f;
    }
    bool inside(const Box& o, float slack = 0.5f) const {
        return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack &&
               top() <= o.top() + slack;
    }
};

struct Level {
    int modePlay, level;
};

std::vector<Level> shippedLevels() {
    std::vector<Level> all;
    for (int n = 1; n <= 75; ++n) all.push_back({0, n});
    for (int n = 1; n <= 150; ++n) all.push_back({1, n});
    for (int n = 1; n <= 30; ++n) all.push_back({2, n});
    return all;
}

class PlayLayoutTest : public play_test::PlayFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Guidance finished: the item buttons show.
        store.setInt("str_tutorial_mission", 1);
        store.setInt("str_tutorial_classic", 1);
        registerPlayScene(engine, assets);
    }

    // The state dump of the play screen just after it opened on the level, in a window of the shape.
    std::string openLevel(const Shape& s, const Level& lv) {
        engine.setScreenSize(s.width, s.height);
        engine.setSafeArea({static_cast<float>(s.insetLeft), static_cast<float>(s.insetBottom),
                            static_cast<float>(s.width - s.insetLeft - s.insetRight),
                            static_cast<float>(s.height - s.insetTop - s.insetBottom)});
        engine.setDisplayScale(s.scale);
        PlayModes::modePlay = static_cast<PlayMode>(lv.modePlay);
        PlayModes::levelCurrent = PlayModes::currentLevel = lv.level;
        if (lv.modePlay == 1) Save::saveLevel_classic(lv.level);
        if (lv.modePlay == 2) MapPlay::setLevelMajor(lv.level);
        engine.scenes().load(kPlaySceneName);
        step(2);
        return describeGameState(engine);
    }

    FolderResources assets{std::string(sourceTree()) + "/assets"};
};

// The room between the bars, found from the bars' own rectangles: under the top bar's lowest
// picture, over the item row's highest (or left of the item column), inside the safe area.
Box roomBetweenBars(const json& dump, const Box& safe) {
    float topBarBottom = safe.top(), itemsTop = safe.y, itemsLeft = safe.right();
    float itemsMinX = 1e9f, itemsMaxX = -1e9f;
    for (const json& b : dump["bars"]) {
        Box r = Box::of(b["rect"]);
        const std::string path = b["path"];
        if (path.rfind("TopBar", 0) == 0) topBarBottom = std::min(topBarBottom, r.y);
        if (path.rfind("objBottom", 0) == 0 || path.rfind("tutorialHint", 0) == 0) {
            itemsMinX = std::min(itemsMinX, r.x), itemsMaxX = std::max(itemsMaxX, r.right());
            itemsTop = std::max(itemsTop, r.top()), itemsLeft = std::min(itemsLeft, r.x);
        }
    }
    const bool column = itemsMaxX - itemsMinX < safe.w / 3;
    float bottom = column ? safe.y : itemsTop;
    float right = column ? itemsLeft : safe.right();
    if (itemsMaxX < itemsMinX) bottom = safe.y, right = safe.right();
    return {safe.x, bottom, right - safe.x, topBarBottom - bottom};
}

TEST_P(PlayLayoutTest, EveryShippedLevelFitsBetweenTheBarsWithCellsNearlyAsLargeAsFit) {
    const Shape shape = GetParam();
    int checked = 0;
    for (const Level& lv : shippedLevels()) {
        SCOPED_TRACE(std::string(shape.name) + ", mode " + std::to_string(lv.modePlay) + " level " +
                     std::to_string(lv.level));
        const json dump = json::parse(openLevel(shape, lv));
        ASSERT_TRUE(dump.contains("layout")) << "no board on the play screen";
        ASSERT_EQ(dump["level"], lv.level);
        ASSERT_EQ(dump["modePlay"], lv.modePlay);
        ASSERT_GT(dump["tiles"].get<int>(), 0);
        const json& layout = dump["layout"];
        const Box window{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        const Box safe = Box::of(dump["window"]["safe"]);
        const Box board = Box::of(layout["board"]);
        ASSERT_TRUE(layout.contains("tilesBox"));
        const Box tiles = Box::of(layout["tilesBox"]);
        EXPECT_TRUE(tiles.inside(window)) << layout.dump();
        EXPECT_TRUE(tiles.inside(safe)) << layout.dump();
        EXPECT_TRUE(tiles.inside(board, 2.0f)) << layout.dump();
        for (const json& b : dump["bars"])
            EXPECT_FALSE(board.overlaps(Box::of(b["rect"])))
                << b.dump() << " over the board " << layout["board"].dump();

        // The largest square cell that fits the outline in the room, within the cap on small levels.
        const json& o = layout["outline"];
        const float rows = o[1].get<float>() - o[0].get<float>() + 1,
                    cols = o[3].get<float>() - o[2].get<float>() + 1;
        const Box room = roomBetweenBars(dump, safe);
        const float full = std::min(room.w / 16.0f, room.h / 10.0f);
        const float largest = std::min({room.w / cols, room.h / rows, full * Map::kLargestCellOverFullBoard});
        const float pitch = layout["pitch_px"].get<float>();
        EXPECT_GE(pitch, 0.9f * largest) << "room " << room.w << "x" << room.h << ", " << layout.dump();
        ++checked;
    }
    EXPECT_EQ(checked, 255);
}

// The shapes the game is judged on: desktop windows at one pixel a dp, a phone on its side at its
// density, and an upright window; one with a notch and rounded corners kept clear.
INSTANTIATE_TEST_SUITE_P(Shapes, PlayLayoutTest,
                         ::testing::Values(Shape{"w1280x720", 1280, 720, 1.0f},
                                           Shape{"w2340x1080", 2340, 1080, 2.625f},
                                           Shape{"w1600x1200", 1600, 1200, 1.0f},
                                           Shape{"w2560x1080", 2560, 1080, 1.0f},
                                           Shape{"w1080x2340", 1080, 2340, 1.0f},
                                           Shape{"w2340x1080notch", 2340, 1080, 2.625f, 110, 40, 60, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
