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
    // Marks an item the layer does not hold.
    static constexpr std::uint64_t kNotHeld = 0;

    StillLayer(SDL_Renderer* renderer, Uint32 pixelFormat);
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    bool isValid() const { return valid_; }
    std::uint64_t view() const { return view_; }
    // Per item index, the signature the layer holds it with, or kNotHeld.
    const std::vector<std::uint64_t>& held() const { return held_; }
    bool holds(std::size_t item) const { return valid_ && item < held_.size() && held_[item] != kNotHeld; }
    int heldCount() const { return heldCount_; }

    // Starts composing the items marked in `held` into the layer (sized width × height, cleared to
    // the colour): the caller draws them, then calls end(), which puts the screen back as the target.
    // False when no layer can be had.
    bool begin(std::uint64_t view, const std::vector<std::uint64_t>& held, int width, int height, SDL_Color clear);
    void end();
    // The layer over the whole screen, or over those parts of it, replacing what is there.
    void draw(const std::vector<SDL_Rect>* parts = nullptr);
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
    std::vector<std::uint64_t> held_;
    int heldCount_ = 0;
    int composed_ = 0;
    bool valid_ = false;
};
