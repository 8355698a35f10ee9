// PathItem: counts its lifetime down on scaled frame time.
#include "board/path_item.h"

#include "platform/engine.h"

void PathItem::update() {
    timeToLive -= engine().deltaTime();
    if (timeToLive <= 0.0f) node().destroy();
}
