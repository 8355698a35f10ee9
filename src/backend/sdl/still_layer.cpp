// Composing and drawing the still part of a frame.
#include "backend/sdl/still_layer.h"

#include <algorithm>

StillLayer::StillLayer(SDL_Renderer* renderer, Uint32 pixelFormat) : renderer_(renderer), format_(pixelFormat) {}

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillLayer::begin(std::uint64_t view, const std::vector<std::uint64_t>& held, int width, int height,
                       SDL_Color clear) {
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
    heldCount_ = static_cast<int>(std::count_if(held_.begin(), held_.end(), [](std::uint64_t s) { return s != kNotHeld; }));
    valid_ = true;
    ++composed_;
    return true;
}

void StillLayer::end() {
    SDL_SetRenderTarget(renderer_, nullptr);
}

void StillLayer::draw(const std::vector<SDL_Rect>* parts) {
    if (!valid_ || !texture_) return;
    if (parts) {
        for (const SDL_Rect& r : *parts) SDL_RenderCopy(renderer_, texture_, &r, &r);
        return;
    }
    SDL_Rect whole{0, 0, width_, height_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &whole);
}

void StillLayer::drop() {
    valid_ = false;
    held_.clear();
    heldCount_ = 0;
}
