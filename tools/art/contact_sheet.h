// Review sheets: every tile at its on-screen size on its plate, and the backgrounds side by side.
#pragma once

#include <map>
#include <string>

#include "art/canvas.h"

namespace art {

using PictureSet = std::map<std::string, const Canvas*>;

// Tiles at a 40-pixel cell as the board draws them, then specials, icons and interface pieces.
Canvas makeContactSheet(const PictureSet& pictures);
// Thumbnails of "Bg/1".."Bg/14".
Canvas makeBackgroundSheet(const PictureSet& thumbnails);

}  // namespace art
