// Creature lifetime.
#include "screens/animal.h"

#include "platform/engine.h"

// At exactly TimeLive the creature still lives; only beyond it is it destroyed.
void Animal::update() {
    time += engine().deltaTime();
    if (time > TimeLive) node().destroy();
}
