// The tutorial board's script. The tiles sit at these cells in the tutorial's level file (9001).
#include "screens/tutorial_steps.h"

#include "board/map.h"

namespace tutorial_steps {

namespace {

// Makes a step that points at a fixed tile, given as row then column. onClick compares it with
// Vec2(row, col), so the order matters. The button stays null because only interface steps read
// it.
constexpr Step board(int r, int c, const char* say) {
    return {TYPE_GAME, Cell::Fixed, Vec2(r, c), nullptr, say};
}

// Entry 0 is step 1, so moving an entry renumbers the walk. The HintFirst and HintSecond steps
// take their cells from the map's last hint and therefore come after the HintButton step.
const Step kSteps[kLastStep] = {
    board(8, 6, "Touch this creature."),
    board(8, 12, "Now its twin: a line with at most two bends joins them."),
    board(1, 2, "The line can go around other tiles. Touch this one."),
    board(1, 15, "And its twin at the far end."),
    board(1, 3, "Well done! Touch this one."),
    board(1, 14, "And now its twin."),
    board(1, 5, "Nothing in between? Even easier."),
    board(1, 12, "And its twin."),
    {TYPE_UI, Cell::Fixed, Vec2(), "HintButton", "Can't find a pair? The hint shows one."},
    {TYPE_GAME, Cell::HintFirst, Vec2(), nullptr, "The hint found a pair. Touch one of its tiles."},
    {TYPE_GAME, Cell::HintSecond, Vec2(), nullptr, "And its twin."},
    {TYPE_UI, Cell::Fixed, Vec2(), "RandomButton", "No pair left? Shuffle mixes the tiles."},
    {TYPE_UI, Cell::Fixed, Vec2(), "BackButton", "That's all! Off you go to play."},
};

}  // namespace

const Step* at(int step) {
    // Going past step 13 gives 14 and a null here, which is how a walk ends: callers stop on null.
    if (step < 1 || step > kLastStep) return nullptr;
    return &kSteps[step - 1];
}

OptVec2 cellOf(const Step& step, const Map& map) {
    if (step.type != TYPE_GAME) return std::nullopt;
    // Hint cells are read from the map at call time, so a newer hint moves the target.
    switch (step.cell) {
        case Cell::HintFirst:
            return map.HINT_POS1;
        case Cell::HintSecond:
            return map.HINT_POS2;
        case Cell::Fixed:
            break;
    }
    return step.fixed;
}

}  // namespace tutorial_steps
