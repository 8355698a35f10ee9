// The part of a frame that stays as it was (backdrop, sky and hills, panels, buttons, a board nobody
// touches), kept as one opaque texture of the screen's size in the renderer's own pixel format: a
// still screen costs one plain copy plus what moves over it.
//
// The renderer gives each drawn item a signature of everything that decides its pixels. The layer
// holds the items that kept theirs for two frames, composed in their order; what it does not hold is
// drawn over it each frame, which keeps the picture right as long as nothing it holds overlaps an
// item drawn live before it. Nothing here is tuned to a screen size: a resize changes the view's
// signature and so rebuilds the layer at the new size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class StillLayer {
  public:
    // An item the layer holds: which (a key the renderer gives it), how it looked, and its place in
    // the order the layer was composed in.
    struct Held {
        std::uint64_t key;
        std::uint64_t signature;
        std::uint32_t rank;
    };

    StillLayer(SDL_Renderer* renderer, Uint32 pixelFormat);
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    bool isValid() const { return valid_; }
    std::uint64_t view() const { return view_; }
    // The item of that key, when the layer holds it.
    const Held* find(std::uint64_t key) const;
    int heldCount() const { return static_cast<int>(held_.size()); }

    // Starts composing the items in `held` (in their rank order) into the layer, sized width ×
    // height and cleared to the colour: the caller draws them, then calls end(), which puts the
    // screen back as the target. False when no layer can be had.
    bool begin(std::uint64_t view, const std::vector<Held>& held, int width, int height, SDL_Color clear);
    void end();
    // The layer over the whole screen, or over that part of it, replacing what is there.
    void draw(const SDL_Rect* part = nullptr);
    void drop();

    int composedCount() const { return composed_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Uint32 pixelFormat() const { return format_; }

  private:
    SDL_Renderer* renderer_;
    Uint32 format_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::uint64_t view_ = 0;
    std::vector<Held> held_;  // by key
    int composed_ = 0;
    bool valid_ = false;
};
