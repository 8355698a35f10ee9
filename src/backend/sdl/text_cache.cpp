// Finding the font, rendering texts and keeping their textures.
#include "backend/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/debug_log.h"

namespace {
// The font ships with the game where the system has none (a phone); on desktop the system's copy.
constexpr const char* kBundledFont = "Fonts/DejaVuSans.ttf";
// Tried in order, and only when the assets hold no bundled font.
constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};

std::string findFont(const AssetFolder& assets) {
    if (assets.exists(kBundledFont)) return assets.pathOf(kBundledFont);
    for (const char* path : kSystemFonts) {
        // Opening the file is the test that it can be read; the handle is closed at once because
        // font() opens the path again for each size.
        if (SDL_RWops* rw = SDL_RWFromFile(path, "rb")) {
            SDL_RWclose(rw);
            return path;
        }
    }
    return {};
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const AssetFolder& assets)
    : renderer_(renderer), fontPath_(findFont(assets)) {
    if (fontPath_.empty()) debugLog("no DejaVu Sans font found; texts will not show");
}

TextCache::~TextCache() {
    forgetAll();
}

void TextCache::forgetAll() {
    for (auto& [key, e] : entries_) {
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    }
    entries_.clear();
    // Once SDL_ttf has shut down its fonts can no longer be closed, so the pointers are then just
    // forgotten.
    if (TTF_WasInit()) {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    }
    fonts_.clear();
}

int TextCache::quantisedSize(float pixels) {
    int size = static_cast<int>(std::lround(pixels));
    // The clamp comes before the rounding up, and 512 is already a multiple of 4, so results stay
    // within 4 to 512.
    size = std::clamp(size, 4, 512);
    if (size <= 24) return size;
    // Up to 64 the size rounds up to an even number, above that to a multiple of 4: 25 becomes 26,
    // 63 becomes 64 and 65 becomes 68.
    if (size <= 64) return (size + 1) / 2 * 2;
    return (size + 3) / 4 * 4;
}

TTF_Font* TextCache::font(int pixelSize) {
    if (fontPath_.empty() || !TTF_WasInit()) return nullptr;
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // Through RWops, so a font inside an Android package opens the same way.
    SDL_RWops* rw = SDL_RWFromFile(fontPath_.c_str(), "rb");
    // The argument 1 hands the stream to SDL_ttf, which closes it with the font or when opening
    // fails, so it must not be closed here.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        debugLog("font " + fontPath_ + " does not open: " + TTF_GetError());
        // With the path cleared, later calls return null at the top, so a font that doesn't open
        // is logged once and not for every text.
        fontPath_.clear();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(pixelSize, f);
    return f;
}

TextTexture TextCache::render(const std::string& text, int pixelSize, int wrapWidth,
                              TextAlignment alignment) {
    TextTexture out;
    TTF_Font* f = text.empty() ? nullptr : font(pixelSize);
    if (!f) return out;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    // A line break needs the wrapped renderer even without a wrap width; SDL_ttf then takes width
    // 0 to mean breaking at newlines only.
    bool multiline = wrapWidth > 0 || text.find('\n') != std::string::npos;
    if (multiline) {
        // Alignment is a state of the font, which is shared by all texts of this size, so it is
        // set again before each wrapped render.
        TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    ++renders_;
    if (!s) return out;
    out.texture = SDL_CreateTextureFromSurface(renderer_, s);
    out.width = s->w;
    out.height = s->h;
    SDL_FreeSurface(s);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    return out;
}

const TextTexture& TextCache::get(const std::string& text, int pixelSize, int wrapWidth,
                                  TextAlignment alignment) {
    // Looked up without copying the text: a frame's texts cost no allocation once made.
    auto it = entries_.find(LookupKey{text, pixelSize, wrapWidth, static_cast<int>(alignment)});
    if (it == entries_.end()) {
        Key key{text, pixelSize, wrapWidth, static_cast<int>(alignment)};
        // An empty result is stored too, so a text that could not be rendered isn't tried again on
        // every call. Map nodes don't move, so the returned reference holds until endFrame() or
        // forgetAll() removes the entry.
        it = entries_.emplace(std::move(key), Entry{render(text, pixelSize, wrapWidth, alignment), frame_})
                 .first;
    }
    it->second.lastUsed = frame_;
    return it->second.text;
}

void TextCache::endFrame() {
    ++frame_;
    // Sweeping every frame would be wasted work; once a second is plenty.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last used at frame 10 is 110 frames old at the sweep of frame 120 and stays; at
        // frame 180 it is 170 old and is freed.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            // erase returns the next entry, so the loop must not step forward as well.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
