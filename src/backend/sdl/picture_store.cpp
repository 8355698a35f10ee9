// Loading, making and caching pictures.
#include "backend/sdl/picture_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include "backend/sdl/generated_pictures.h"
#include "platform/debug_log.h"

namespace {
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

PictureStore::PictureStore(SDL_Renderer* renderer, AssetFolder assets)
    : renderer_(renderer), assets_(std::move(assets)) {}

PictureStore::~PictureStore() {
    forgetAll();
}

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

const Picture& PictureStore::get(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    if (!missing_.contains(name)) {
        const Picture* made = name.rfind("builtin/", 0) == 0 ? makeBuiltin(name) : loadFile(name);
        if (made) return *made;
        missing_.insert(name);
        if (!name.empty()) debugLog("picture \"" + name + "\" is missing; drawing a placeholder");
    }
    if (auto it = pictures_.find(kPlaceholder); it != pictures_.end()) return it->second;
    static const Picture none;
    const Picture* placeholder = makeBuiltin(kPlaceholder);
    return placeholder ? *placeholder : none;
}

bool PictureStore::has(const std::string& name) {
    return !get(name).isPlaceholder && !missing_.contains(name);
}

namespace {
bool isOpaque(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) && !s->format->palette) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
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

const Picture* PictureStore::adopt(const std::string& name, SDL_Surface* surface, int border) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Picture p;
    p.width = surface->w;
    p.height = surface->h;
    p.isOpaque = isOpaque(surface);
    if (border == 0 && name.rfind("builtin/", 0) != 0 && surface->w <= kMaxSizedSource &&
        surface->h <= kMaxSizedSource) {
        if (SDL_Surface* keep = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0))
            sources_[name] = keep;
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
    while (current->w >= 2 * w && current->h >= 2 * h) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, current->w / 2, current->h / 2, 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        if (!half || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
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
    const Picture& original = get(name);
    if (w < 1 || h < 1 || w > kMaxSizedSource || h > kMaxSizedSource ||
        (w == original.width && h == original.height))
        return original;
    auto source = sources_.find(name);
    if (source == sources_.end()) return original;
    SizedKey key{name, w, h};
    if (auto it = sized_.find(key); it != sized_.end()) return it->second;
    if (askedOnce_.insert(key).second) {
        // Sizes seen once are mostly animation frames: forget them before they pile up.
        if (askedOnce_.size() > kMaxSized) {
            askedOnce_.clear();
            askedOnce_.insert(key);
        }
        return original;
    }
    if (sized_.size() >= kMaxSized) {
        for (auto& [k, p] : sized_)
            if (p.texture) SDL_DestroyTexture(p.texture);
        sized_.clear();
        askedOnce_.clear();
    }
    SDL_Surface* surface = resample(source->second, w, h);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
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
        const Picture* p = adopt(name, s, kPanelRadius);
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

const Picture* PictureStore::loadFile(const std::string& name) {
    SDL_RWops* rw = assets_.open(name + ".png");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        debugLog("picture \"" + name + "\" does not load: " + IMG_GetError());
        return nullptr;
    }
    ++filesLoaded_;
    return adopt(name, surface, nineSliceBorderOf(name));
}
