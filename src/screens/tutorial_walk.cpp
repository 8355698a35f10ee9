// The shared step rule of the tutorial walks.
#include "screens/tutorial_walk.h"

bool TutorialWalk::onClick(int row, int col) {
    const tutorial_steps::Step* s = tutorial_steps::at(step);
    if (!showStep1 || !s || s->type != TYPE_GAME || !map) return false;
    OptVec2 cell = tutorial_steps::cellOf(*s, *map);
    // A touch elsewhere is refused and changes nothing: while step 1 points at (8, 6), touching
    // its twin (8, 12) returns false.
    if (!cell || *cell != Vec2(row, col)) return false;
    nextTutorial();
    return true;
}

void TutorialWalk::nextTutorial() {
    step += 1;
    showStep();
}
