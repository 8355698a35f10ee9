// The play screen's bars and room for the board in windows of several shapes, in canvas units.
#include "play/play_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LayoutCase {
    const char* name;
    int width, height;
    float scale;
    Rect safe;  // pixels; empty: the whole window
    bool itemsMayMove;
    bool side;         // the item buttons down the right edge
    bool letterboxed;  // the bars leave the window's top edge for a block in the middle
    float pauseDp;     // the 88-unit pause button, in dp
};

Screen screenOf(const LayoutCase& c) {
    Screen s;
    s.width = c.width;
    s.height = c.height;
    s.scale = c.scale;
    s.safeArea =
        c.safe.width > 0 ? c.safe : Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    return s;
}

TEST(PlayLayoutTest, BarsOnTheSafeEdgesSizedInDpAndTheBoardRoomBetween) {
    const LayoutCase cases[] = {
        // Wide phone: the items go to the side, where they cost width the board does not need.
        {"phone on its side", 2340, 1080, 2.625f, {}, true, true, false, 52.8f},
        {"phone with the guidance line", 2340, 1080, 2.625f, {}, false, false, false, 52.8f},
        // 4:3: height is plentiful, the row along the bottom costs less.
        {"4:3 desktop", 1600, 1200, 1.0f, {}, true, false, false, 52.8f},
        // Upright: the bar shrinks to the width, the block sits in the middle.
        {"upright phone", 1080, 2340, 2.625f, {}, true, false, true, 45.8f},
        // The narrowest: 360 dp across still keeps the pause button a fingertip wide.
        {"upright small phone", 720, 1280, 2.0f, {}, true, false, true, 40.1f},
        {"notch on the left",
         2340,
         1080,
         2.625f,
         {132, 48, 2340 - 132 - 96, 1080 - 48},
         true,
         true,
         false,
         52.8f},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen screen = screenOf(c);
        const SafeFrame frame = SafeFrame::of(screen);
        const PlayLayout l = PlayLayout::of(frame, c.itemsMayMove);
        EXPECT_EQ(l.itemsAtSide, c.side);
        const float dp = 1.0f / frame.unitsPerDp;
        EXPECT_NEAR(88.0f * l.barScale * dp, c.pauseDp, 0.2f);
        // Inside the safe area; the top bar on its top edge unless the layout is one block.
        EXPECT_GE(l.topBar.x, frame.left() - 0.01f);
        EXPECT_LE(l.topBar.x + l.topBar.width, frame.right() + 0.01f);
        EXPECT_GE(l.itemBar.y, frame.bottom() - 0.01f);
        if (c.letterboxed)
            EXPECT_LT(l.topBar.y + l.topBar.height, frame.top() - 100.0f);
        else
            EXPECT_NEAR(l.topBar.y + l.topBar.height, frame.top(), 0.01f);
        // The room lies between the bars, clear of both.
        EXPECT_LE(l.free.y + l.free.height, l.topBar.y);
        if (c.side)
            EXPECT_LE(l.free.x + l.free.width, l.itemBar.x);
        else
            EXPECT_GE(l.free.y, l.itemBar.y + l.itemBar.height);
        EXPECT_GT(l.free.width, 0.0f);
        EXPECT_GT(l.free.height, 0.0f);
    }
}

}  // namespace
