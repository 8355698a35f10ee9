// Marks the root of an interface tree: its descendants are placed in canvas units, not world units.
#pragma once

struct Canvas {
    int sortingOrder = 0;  // canvases draw over the world, higher orders over lower ones
};
