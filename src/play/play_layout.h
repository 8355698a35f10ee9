// Where the play screen's bars and board go in a window of any shape: the top bar on the top safe
// edge, the item buttons on the bottom or right edge, both sized in dp, the board in what is left.
#pragma once

#include "platform/safe_frame.h"

struct PlayLayout {
    // The bars are drawn in design units (a 96-unit top bar, 88-unit buttons); this many canvas
    // units make one of them.
    float barScale = 1.0f;
    Rect topBar;   // canvas units, like everything here
    Rect itemBar;  // a row along the bottom, or a column at the right when itemsAtSide
    bool itemsAtSide = false;
    // The room for the board, a small gap away from both bars.
    Rect free;
    // The top bar's width in its design units, for placing what it holds.
    float topBarDesignWidth() const { return topBar.width / barScale; }

    static constexpr float kTopBarHeight = 96.0f;  // design units
    static constexpr float kItemRowHeight = 110.0f;
    static constexpr float kItemColumnWidth = 124.0f;
    static constexpr float kItemStep = 150.0f;        // between the item buttons' centres
    static constexpr float kTopBarMinWidth = 790.0f;  // pause, a shortened time bar, score and shuffles
    // Wide enough for the coins and the time left beside the bar too; a narrower top bar (a window
    // held upright) hands those two to the item bar.
    static constexpr float kTopBarFullWidth = 1110.0f;
    bool isTopBarFull() const { return topBarDesignWidth() >= kTopBarFullWidth; }
    static constexpr float kDpPerDesignUnit = 0.6f;  // a 96-unit bar is 58 dp, an 88-unit button 53 dp
    static constexpr float kGapDp = 4.0f;

    // itemsMayMove: false keeps the item row at the bottom (its place also holds the guidance line).
    static PlayLayout of(const SafeFrame& frame, bool itemsMayMove = true);
};
