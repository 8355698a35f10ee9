// The play screen's layout in canvas units.
#include "play/play_layout.h"

#include <algorithm>

namespace {

// The cell a full board of 16 x 10 inner cells would get in the room.
float fullBoardCell(const Rect& free) {
    return std::min(free.width / 16.0f, free.height / 10.0f);
}

PlayLayout arrange(Rect frame, float barScale, float gap, bool side) {
    PlayLayout l;
    l.barScale = barScale;
    l.itemsAtSide = side;
    const float topH = PlayLayout::kTopBarHeight * barScale;
    const float top = frame.y + frame.height;
    l.topBar = {frame.x, top - topH, frame.width, topH};
    if (side) {
        const float w = PlayLayout::kItemColumnWidth * barScale;
        l.itemBar = {frame.x + frame.width - w, frame.y, w, frame.height - topH};
        l.free = {frame.x + gap, frame.y + gap, frame.width - w - 2 * gap, frame.height - topH - 2 * gap};
    } else {
        const float h = PlayLayout::kItemRowHeight * barScale;
        l.itemBar = {frame.x, frame.y, frame.width, h};
        l.free = {frame.x + gap, frame.y + h + gap, frame.width - 2 * gap, frame.height - topH - h - 2 * gap};
    }
    return l;
}

}  // namespace

PlayLayout PlayLayout::of(const SafeFrame& f, bool itemsMayMove) {
    Rect frame = f.area;
    // Sized in dp, but never wider than the window allows (a phone held upright).
    const float barScale = std::min(kDpPerDesignUnit * f.unitsPerDp, frame.width / kTopBarMinWidth);
    const float gap = kGapDp * f.unitsPerDp;
    PlayLayout bottom = arrange(frame, barScale, gap, false);
    PlayLayout best = bottom;
    if (itemsMayMove) {
        PlayLayout side = arrange(frame, barScale, gap, true);
        if (fullBoardCell(side.free) > fullBoardCell(bottom.free)) best = side;
    }
    // A window taller than the landscape board wants (upright, or a tablet): the whole layout sits
    // as one landscape block in the middle, the background showing above and below, so the bars
    // stay beside the board.
    const float wanted = best.free.width * 10.0f / 16.0f * 1.1f;
    if (best.free.height > wanted) {
        const float spare = best.free.height - wanted;
        frame.y += spare / 2.0f;
        frame.height -= spare;
        best = arrange(frame, barScale, gap, best.itemsAtSide);
    }
    return best;
}
