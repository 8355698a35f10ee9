// Composing and drawing the still part of a frame.
#include "backend/sdl/still_layer.h"

#include <algorithm>

// Keeps a composed picture in a render-target texture and copies it to the screen on request.
// begin() drops the old contents, remakes the texture only when the size differs, and leaves the
// renderer drawing into it until end() is called. drop() keeps the texture for the next begin(),
// but draw() and find() then yield nothing. The renderer is borrowed and must outlive the layer,
// which frees its texture in the destructor.
StillLayer::StillLayer(SDL_Renderer* renderer, Uint32 pixelFormat)
    : renderer_(renderer), format_(pixelFormat) {}

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

const StillLayer::Held* StillLayer::find(std::uint64_t key) const {
    if (!valid_) return nullptr;
    auto it = std::lower_bound(held_.begin(), held_.end(), key,
                               [](const Held& h, std::uint64_t k) { return h.key < k; });
    // lower_bound gives the first key not below the wanted one, so equality must still be checked.
    // The search relies on the sort in begin().
    return it != held_.end() && it->key == key ? &*it : nullptr;
}

bool StillLayer::begin(std::uint64_t view, const std::vector<Held>& held, int width, int height,
                       SDL_Color clear) {
    // Dropping first means that each failure below leaves the layer invalid rather than showing
    // old contents.
    drop();
    if (width <= 0 || height <= 0) return false;
    if (!texture_ || width != width_ || height != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
        width_ = texture_ ? width : 0;
        height_ = texture_ ? height : 0;
        // It replaces the screen's pixels: nothing to blend.
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (!texture_ || SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    view_ = view;
    held_ = held;
    std::sort(held_.begin(), held_.end(), [](const Held& a, const Held& b) { return a.key < b.key; });
    valid_ = true;
    ++composed_;
    return true;
}

void StillLayer::end() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

void StillLayer::draw(const SDL_Rect* part) {
    if (!valid_ || !texture_) return;
    if (part) {
        SDL_RenderCopy(renderer_, texture_, part, part);
        return;
    }
    SDL_Rect whole{0, 0, width_, height_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
}

void StillLayer::drop() {
    valid_ = false;
    held_.clear();
}
