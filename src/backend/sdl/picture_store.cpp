// Loading, making and caching pictures.
#include "backend/sdl/picture_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "backend/sdl/generated_pictures.h"
#include "platform/debug_log.h"

namespace {
// Pictures are looked up by name and made on first request: get returns a cached one, or else
// makeBuiltin draws it or loadFile decodes it, and both hand the surface to adopt, which makes the
// texture and may keep a source copy. From that copy sized makes and caches a texture per name and
// size. Names that cannot be had are remembered and answered with the placeholder. get stamps
// large pictures with the current frame number; endFrame frees by those stamps and then advances
// the number, so it has to run once a frame.
constexpr int kPanelSize = 64;
constexpr int kPanelRadius = 24;
constexpr int kShadowBlur = 12;

// Drawn pictures whose corners must keep their shape however big the panel: texture pixels kept at
// each side (the soft margin and the rounded corner of the art).
int nineSliceBorderOf(const std::string& name) {
    if (name == "panel") return 56;
    return 0;
}
}  // namespace

PictureStore::PictureStore(SDL_Renderer* renderer, AssetFolder assets, std::uint32_t pixelFormat)
    : renderer_(renderer), assets_(std::move(assets)), pixelFormat_(pixelFormat) {
    // The header spells its default format as a bare number and includes no SDL; the build stops
    // here if the two ever differ.
    static_assert(0x16362004u == SDL_PIXELFORMAT_ARGB8888);
}

SDL_Texture* PictureStore::textureOf(SDL_Surface* surface, bool opaque) {
    // A texture made straight from an RGB file would be in a format of its own, converted on every copy.
    if (opaque && surface->format->format != pixelFormat_) {
        if (SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, pixelFormat_, 0)) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, native);
            SDL_FreeSurface(native);
            // If the conversion or this texture fails, control falls through to the direct route
            // below, slower to draw but showing the same picture.
            if (texture) return texture;
        }
    }
    return SDL_CreateTextureFromSurface(renderer_, surface);
}

PictureStore::~PictureStore() {
    forgetAll();
}

// References handed out earlier by get and sized end here, since the maps that own them are
// emptied. missing_ stays, so names that failed before are not tried again.
void PictureStore::forgetAll() {
    for (auto& [name, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    for (auto& [key, p] : sized_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
    }
    for (auto& [name, s] : sources_) SDL_FreeSurface(s);
    pictures_.clear();
    sized_.clear();
    askedOnce_.clear();
    sources_.clear();
}

// The reference points into a std::map, so adding other pictures does not move it; it lasts until
// endFrame evicts that picture or forgetAll runs.
const Picture& PictureStore::get(const std::string& name) {
    auto markUsed = [&](const Picture& p) -> const Picture& {
        // A 512 x 512 picture just reaches the limit of 262144 pixels and is stamped; one of 500 x
        // 500 has 250000 and is not.
        if (p.width * p.height >= kLargePixels) largeUsed_.insert_or_assign(name, frame_);
        return p;
    };
    if (auto it = pictures_.find(name); it != pictures_.end()) return markUsed(it->second);
    if (!missing_.contains(name)) {
        // With position 0, rfind can match only at the start of the name, so this is a prefix
        // test.
        const Picture* made = name.rfind("builtin/", 0) == 0 ? makeBuiltin(name) : loadFile(name);
        if (made) return markUsed(*made);
        missing_.insert(name);
        if (!name.empty()) debugLog("picture \"" + name + "\" is missing; drawing a placeholder");
    }
    if (auto it = pictures_.find(kPlaceholder); it != pictures_.end()) return it->second;
    // If even the placeholder cannot be made, callers still get a valid reference, with a null
    // texture and zero size.
    static const Picture none;
    const Picture* placeholder = makeBuiltin(kPlaceholder);
    return placeholder ? *placeholder : none;
}

bool PictureStore::has(const std::string& name) {
    // get has to run first: it settles whether a name not asked for before loads or lands in
    // missing_. So this call can load a file, log and renew a stamp, just as get does.
    return !get(name).isPlaceholder && !missing_.contains(name);
}

namespace {
bool isOpaque(SDL_Surface* s) {
    // Without alpha or palette there is nothing to scan; palette entries can be transparent, so
    // such surfaces are converted and read pixel by pixel.
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Counting as see-through costs blending but keeps any transparency visible.
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_FreeSurface(argb);
    return opaque;
}
}  // namespace

// Takes over the surface and frees it whether or not a texture comes of it. Callers come here only
// after a miss in pictures_, because emplace would keep an old entry and lose the new texture.
const Picture* PictureStore::adopt(const std::string& name, SDL_Surface* surface, int border) {
    if (!surface) return nullptr;
    Picture p;
    p.width = surface->w;
    p.height = surface->h;
    p.isOpaque = isOpaque(surface);
    SDL_Texture* texture = textureOf(surface, p.isOpaque);
    const int keepUpTo = p.isOpaque ? kMaxSizedBackdrop : kMaxSizedSource;
    // Of the built-ins only the soft round shapes are drawn often at a steady size (clouds, dots).
    const bool resizable = name.rfind("builtin/", 0) != 0 || name == kCircle || name == kDot;
    // An opaque 1920 x 1080 backdrop is within 4096 and keeps a source; a see-through picture 300
    // wide is over 256 and does not, so sized returns it as it is.
    if (border == 0 && resizable && surface->w <= keepUpTo && surface->h <= keepUpTo) {
        if (SDL_Surface* keep = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            if (auto old = sources_.find(name); old != sources_.end()) SDL_FreeSurface(old->second);
            sources_[name] = keep;
        }
    }
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, p.isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    p.texture = texture;
    p.border = border;
    p.isPlaceholder = name == kPlaceholder;
    return &pictures_.emplace(name, p).first->second;
}

namespace {
// Halves while more than twice too big, then one bilinear step: a smooth result from a 2x2 filter.
SDL_Surface* resample(SDL_Surface* source, int w, int h) {
    SDL_Surface* current = source;
    // From 256 x 256 to 48 x 48 this makes 128 and then 64, stops because 64 is less than 96, and
    // leaves 64 to 48 for the last step. The caller's source is never freed here, only the halves.
    while (current->w >= 2 * w && current->h >= 2 * h) {
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, current->w / 2, current->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            // After a failed halving the last good surface is still in current, and the final step
            // works from that.
            SDL_FreeSurface(half);
            break;
        }
        if (current != source) SDL_FreeSurface(current);
        current = half;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_SoftStretchLinear(current, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    if (current != source) SDL_FreeSurface(current);
    return out;
}
}  // namespace

const Picture& PictureStore::sized(const std::string& name, int w, int h) {
    // Comes before the lookup in sources_, because loading the picture is what puts its source
    // there.
    const Picture& original = get(name);
    const int limit = original.isOpaque ? kMaxSizedBackdrop : kMaxSizedSeeThrough;
    if (w < 1 || h < 1 || w > limit || h > limit || (w == original.width && h == original.height))
        return original;
    auto source = sources_.find(name);
    if (source == sources_.end()) return original;
    SizedKey key{name, w, h};
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    // insert reports true only for a new key, so a first request ends here with the original and a
    // second goes on to make the size.
    if (askedOnce_.insert(key).second) {
        // Sizes seen once are mostly animation frames: forget them before they pile up.
        if (askedOnce_.size() > kMaxSized) {
            askedOnce_.clear();
            // The current key goes back in, so that its next request still counts as the second.
            askedOnce_.insert(key);
        }
        return original;
    }
    // Starting over frees every size at once, so a reference from an earlier sized call must not
    // be held across another.
    if (sized_.size() >= kMaxSized) {
        for (auto& [k, p] : sized_)
            if (p.texture) SDL_DestroyTexture(p.texture);
        sized_.clear();
        askedOnce_.clear();
    }
    SDL_Surface* surface = resample(source->second, w, h);
    SDL_Texture* texture = surface ? textureOf(surface, original.isOpaque) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture) return original;
    SDL_SetTextureBlendMode(texture, original.isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Picture p = original;
    p.texture = texture;
    p.width = w;
    p.height = h;
    return sized_.emplace(std::move(key), p).first->second;
}

const Picture* PictureStore::makeBuiltin(const std::string& name) {
    if (name == kPanel || name == kShadow) {
        SDL_Surface* s = name == kPanel ? generated::roundedPanel(kPanelSize, kPanelRadius)
                                        : generated::panelShadow(kPanelSize, kPanelRadius, kShadowBlur);
        // The border equals the corner radius, which keeps the rounding out of the stretched part:
        // in a picture 64 wide, 24 at each side leave 16 to stretch.
        const Picture* p = adopt(name, s, kPanelRadius);
        // adopt returns a pointer to const, so the flag is set through the map; p points at that
        // same entry and sees it.
        if (p) pictures_[name].hasSolidCentre = true;
        return p;
    }
    if (name == kCircle) return adopt(name, generated::circle(128), 0);
    if (name == kDot) return adopt(name, generated::softDot(32), 0);
    if (name == kGradient) return adopt(name, generated::verticalGradient(1024), 0);
    if (name == kSky) return adopt(name, generated::sky(1024), 0);
    if (name == kPlaceholder) return adopt(name, generated::placeholderTile(64), 0);
    return nullptr;
}

void PictureStore::endFrame() {
    // Only pictures not drawn in the frame just ended go: a reference taken this frame stays good.
    while (largeUsed_.size() > kMaxLarge) {
        auto oldest = largeUsed_.end();
        for (auto it = largeUsed_.begin(); it != largeUsed_.end(); ++it)
            if (it->second < frame_ && (oldest == largeUsed_.end() || it->second < oldest->second))
                oldest = it;
        // Every large picture was used this frame, so the count may stay above kMaxLarge for now.
        // With four backdrops drawn together all four stay; once a frame draws only three of them,
        // the fourth goes.
        if (oldest == largeUsed_.end()) break;
        // This refers to the key inside largeUsed_, so that entry has to be erased last.
        const std::string& name = oldest->first;
        if (auto p = pictures_.find(name); p != pictures_.end()) {
            if (p->second.texture) SDL_DestroyTexture(p->second.texture);
            pictures_.erase(p);
        }
        // Its kept source and the sizes made from it go with it: each is a screenful too.
        if (auto src = sources_.find(name); src != sources_.end()) {
            SDL_FreeSurface(src->second);
            sources_.erase(src);
        }
        // INT_MIN sorts before any real size, so the walk starts at the first size of this name
        // and ends where the name changes.
        for (auto it = sized_.lower_bound(SizedKey{name, INT_MIN, INT_MIN});
             it != sized_.end() && it->first.name == name;) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sized_.erase(it);
        }
        largeUsed_.erase(oldest);
    }
    ++frame_;
}

const Picture* PictureStore::loadFile(const std::string& name) {
    SDL_RWops* rw = assets_.open(name + ".png");
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw, on failure as well.
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        debugLog("picture \"" + name + "\" does not load: " + IMG_GetError());
        return nullptr;
    }
    ++filesLoaded_;
    return adopt(name, surface, nineSliceBorderOf(name));
}
