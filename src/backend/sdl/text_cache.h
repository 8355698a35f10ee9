// Text as textures through SDL_ttf: one font (DejaVu Sans, found at run time) in any pixel size, each
// rendered text kept as a texture while it is drawn and dropped a while after it stops being drawn.
//
// Texts are rendered white and tinted when drawn (the same pixels SDL_ttf would make in colour), so
// a colour or fade change reuses the texture; the key is the text, the pixel size, the wrap width and
// the alignment.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "backend/sdl/asset_folder.h"
#include "platform/text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for an empty text or when no font could be opened
    int width = 0;
    int height = 0;
};

class TextCache {
  public:
    // Frames a text may go undrawn before its texture is freed.
    static constexpr std::uint64_t kKeepFrames = 120;

    TextCache(SDL_Renderer* renderer, const AssetFolder& assets);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The font file in use; empty when none was found (texts then draw nothing, logged once).
    const std::string& fontPath() const { return fontPath_; }
    bool hasFont() const { return !fontPath_.empty(); }

    // wrapWidth 0 keeps each line of the text on one line; otherwise lines wrap at that many pixels.
    const TextTexture& get(const std::string& text, int pixelSize, int wrapWidth = 0,
                           TextAlignment alignment = TextAlignment::Center);
    // Called once a frame: frees what was not drawn lately.
    void endFrame();
    // Frees every text texture and every opened size of the font; drawn again when next asked for.
    void forgetAll();

    std::size_t size() const { return entries_.size(); }
    int rendersDone() const { return renders_; }

    // The pixel size texts are drawn at for a wanted size: small sizes exact, larger ones in steps,
    // so a pulsing label reuses a few textures instead of making one a frame.
    static int quantisedSize(float pixels);

  private:
    using Key = std::tuple<std::string, int, int, int>;
    using LookupKey = std::tuple<std::string_view, int, int, int>;
    // Orders stored keys and looked-up ones alike, by their text as a view.
    struct KeyOrder {
        using is_transparent = void;
        static LookupKey view(const Key& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
        }
        static const LookupKey& view(const LookupKey& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
    };
    struct Entry {
        TextTexture text;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize);
    TextTexture render(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry, KeyOrder> entries_;
    std::uint64_t frame_ = 0;
    int renders_ = 0;
};
