// Pictures by name as textures: loaded once from the asset folder, built-ins drawn by the front end,
// and a soft placeholder for any name that has no file, so a missing picture never stops a frame.
//
// A name maps to the file "<name>.png" of the asset folder, where the build's picture step writes
// them ("animal (5)" → "animal (5).png", "Bg/3" → "Bg/3.png", "Images/item/item0" → its file). Names starting
// with "builtin/" are made here: "builtin/panel" (rounded panel, drawn nine-sliced with a soft shadow),
// "builtin/shadow", "builtin/circle", "builtin/dot" (soft particle), "builtin/gradient" (opaque, light grey
// at the bottom to white at the top, for tinting), "builtin/sky" (the same in the game's own colours;
// cheapest drawn untinted) and "builtin/placeholder". The drawn "panel" is nine-sliced as well. Pictures
// without any transparent pixel are drawn without blending (much cheaper for full-window backgrounds in the
// software renderer).
//
// The software renderer stretches with nearest-pixel sampling and a slow per-pixel path, so small
// pictures drawn at a steady size (tiles, plates, icons) can be had ready-made at that size:
// `sized` smooths them down once and keeps the result.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "backend/sdl/asset_folder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // texture pixels
    int height = 0;
    // Texture pixels kept unstretched at each side when drawn nine-sliced; 0 stretches the whole.
    int border = 0;
    bool isPlaceholder = false;
    bool isOpaque = false;  // every pixel fully opaque: drawn without blending unless faded
    // The middle of a nine-sliced picture is plain opaque white, so it can be filled, not stretched.
    bool hasSolidCentre = false;
};

class PictureStore {
  public:
    static constexpr const char* kPanel = "builtin/panel";
    static constexpr const char* kShadow = "builtin/shadow";
    static constexpr const char* kCircle = "builtin/circle";
    static constexpr const char* kDot = "builtin/dot";
    static constexpr const char* kGradient = "builtin/gradient";
    static constexpr const char* kSky = "builtin/sky";
    static constexpr const char* kPlaceholder = "builtin/placeholder";

    // pixelFormat: the renderer's own; opaque pictures are kept in it, so drawing them copies pixels
    // without converting each one.
    PictureStore(SDL_Renderer* renderer, AssetFolder assets,
                 std::uint32_t pixelFormat = 0x16362004u /* ARGB8888 */);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The picture of that name; the placeholder (logged once per name) when it cannot be had.
    const Picture& get(const std::string& name);
    // True when the name has a picture of its own (a file or a built-in), not the placeholder.
    bool has(const std::string& name);
    // The picture resampled to exactly w x h pixels; the picture itself when it cannot be (too big
    // a source, a nine-sliced picture, a built-in other than the circle and the dot, a size out of
    // range). A size is made on its second
    // request, so one-frame sizes of an animation don't fill the cache.
    const Picture& sized(const std::string& name, int w, int h);
    int sizedCount() const { return static_cast<int>(sized_.size()); }
    // Largest source side kept for resampling, and the most sizes kept before the cache starts over.
    // A see-through picture is sized up to kMaxSizedSeeThrough a side; opaque pictures (backdrops)
    // are kept up to kMaxSizedBackdrop a side and sized up to the same:
    // stretching one with filtering every frame costs far more than copying a ready one.
    static constexpr int kMaxSizedSource = 256;
    static constexpr int kMaxSizedSeeThrough = 512;
    static constexpr int kMaxSizedBackdrop = 4096;
    static constexpr std::size_t kMaxSized = 768;
    // Frees every texture and kept source; each is made again when next asked for. For a lost
    // graphics context (its textures are gone) and for a low-memory warning.
    void forgetAll();
    // Texture files read so far, misses not counted.
    int filesLoaded() const { return filesLoaded_; }

    // Window-sized pictures (backgrounds) cost megabytes each: past kMaxLarge of them, the one drawn
    // longest ago is freed at a frame's end (and read again if it comes back).
    static constexpr int kLargePixels = 512 * 512;
    static constexpr std::size_t kMaxLarge = 3;
    void endFrame();
    std::size_t largeCount() const { return largeUsed_.size(); }
    const AssetFolder& assets() const { return assets_; }

  private:
    const Picture* makeBuiltin(const std::string& name);
    const Picture* loadFile(const std::string& name);
    const Picture* adopt(const std::string& name, SDL_Surface* surface, int border);

    SDL_Texture* textureOf(SDL_Surface* surface, bool opaque);

    SDL_Renderer* renderer_;
    AssetFolder assets_;
    std::uint32_t pixelFormat_;
    std::map<std::string, Picture, std::less<>> pictures_;
    std::set<std::string, std::less<>> missing_;
    // Sources kept for resampling, by name (ARGB8888), and the sizes made from them.
    std::map<std::string, SDL_Surface*, std::less<>> sources_;
    struct SizedKey {
        std::string name;
        int w, h;
        // Written out: a defaulted <=> over a string needs a newer LLVM library than phones have.
        bool operator<(const SizedKey& o) const {
            if (name != o.name) return name < o.name;
            if (w != o.w) return w < o.w;
            return h < o.h;
        }
    };
    std::map<SizedKey, Picture> sized_;
    std::set<SizedKey> askedOnce_;
    int filesLoaded_ = 0;
    std::map<std::string, std::uint64_t, std::less<>> largeUsed_;  // name -> the frame it was last drawn
    std::uint64_t frame_ = 0;
};
