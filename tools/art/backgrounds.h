// The play scene's backgrounds "Bg/1" to "Bg/14": soft gradients with a few gentle shapes.
#pragma once

#include "art/canvas.h"

namespace art {

constexpr int kBackgroundCount = 14;
constexpr int kBackgroundWidth = 1280;
constexpr int kBackgroundHeight = 720;

// index runs from 1 to kBackgroundCount; each has its own palette and motif.
Canvas makeBackground(int index);

}  // namespace art
