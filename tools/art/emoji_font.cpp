// Colour emoji through SDL_ttf, converted to the generator's premultiplied canvases.
#include "art/emoji_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace art {

namespace {

Uint32 firstCodepoint(const std::string& s) {
    auto b = [&](std::size_t i) {
        return i < s.size() ? static_cast<Uint32>(static_cast<unsigned char>(s[i])) : 0u;
    };
    Uint32 c = b(0);
    if (c < 0x80) return c;
    if ((c & 0xE0) == 0xC0) return ((c & 0x1F) << 6) | (b(1) & 0x3F);
    if ((c & 0xF0) == 0xE0) return ((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// A glyph the font lacks comes out as a box, and a monochrome fallback as flat white: neither is art.
bool looksLikeColourArt(const Canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const float* p = c.at(x, y);
            if (p[3] > 0.5f && (p[0] < p[3] * 0.9f || p[1] < p[3] * 0.9f || p[2] < p[3] * 0.9f)) return true;
        }
    return false;
}

}  // namespace

EmojiFont::~EmojiFont() {
    if (font_) TTF_CloseFont(font_);
}

bool EmojiFont::open(const std::string& path, int strikeSize) {
    font_ = TTF_OpenFont(path.c_str(), strikeSize);
    return font_ != nullptr;
}

Canvas EmojiFont::render(const std::string& utf8) const {
    if (!font_ || !TTF_GlyphIsProvided32(font_, firstCodepoint(utf8))) return {};
    // White keeps the colour glyph's own colours; a monochrome fallback glyph would come out white.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    Canvas c(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            float a = p[3] / 255.0f;
            float* d = c.at(x, y);
            d[0] = p[0] / 255.0f * a;
            d[1] = p[1] / 255.0f * a;
            d[2] = p[2] / 255.0f * a;
            d[3] = a;
        }
    }
    SDL_FreeSurface(s);
    Box b = opaqueBounds(c);
    if (b.w == 0 || !looksLikeColourArt(c)) return {};
    return cropped(c, b);
}

}  // namespace art
