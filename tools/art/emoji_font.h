// Renders emoji from the colour emoji font into canvases.
#pragma once

#include <string>

#include "art/canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace art {

class EmojiFont {
  public:
    EmojiFont() = default;
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;
    ~EmojiFont();

    // The font holds one bitmap strike; asking for its size gives the glyphs at full detail.
    bool open(const std::string& path, int strikeSize = 109);
    // The glyph in its own colours, cropped to what is visible; empty when the font lacks it.
    Canvas render(const std::string& utf8) const;

  private:
    TTF_Font* font_ = nullptr;
};

}  // namespace art
