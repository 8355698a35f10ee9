// Reading back the frame and writing it as PNG.
#include "backend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace {
// The frame as an opaque surface; null with a message in `error` when it cannot be read.
SDL_Surface* readFrame(SDL_Renderer* renderer, std::string* error) {
    // One read-back serves two outputs: saveScreenshot writes the frame at once, while
    // ContactSheet::add keeps a shrunken copy until save lays all the copies out on one sheet. A
    // surface returned by readFrame belongs to the caller, who frees it. At least one add has to
    // succeed before save can.
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (error) *error = std::string("no frame to save: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        if (error) *error = std::string("no memory for the screenshot: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        if (error) *error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return nullptr;
    }
    // The frame is opaque on screen whatever alpha the read-back carries.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    for (int y = 0; y < h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + y * shot->pitch);
        // Sets the top byte, which is alpha: 0x00123456 becomes 0xFF123456. Otherwise the PNG
        // could come out partly see-through.
        for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
    }
    return shot;
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
}
}  // namespace

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    SDL_Surface* shot = readFrame(renderer, error);
    if (!shot) return false;
    bool ok = savePng(shot, path, error);
    SDL_FreeSurface(shot);
    return ok;
}

ContactSheet::~ContactSheet() {
    for (SDL_Surface* f : frames_) SDL_FreeSurface(f);
}

bool ContactSheet::add(SDL_Renderer* renderer, std::string* error) {
    SDL_Surface* shot = readFrame(renderer, error);
    if (!shot) return false;
    // The division rounds down, so 1280 shrunk by 3 gives 426; the floor of 1 keeps a very small
    // frame from ending up with no pixels.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, shot->w / shrink_), std::max(1, shot->h / shrink_), 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = small && SDL_SoftStretchLinear(shot, nullptr, small, nullptr) == 0;
    SDL_FreeSurface(shot);
    if (!ok) {
        if (error) *error = std::string("cannot shrink the frame: ") + SDL_GetError();
        if (small) SDL_FreeSurface(small);
        return false;
    }
    // The list owns the copy from here until the destructor. save only reads it, so more frames
    // can be added after a save.
    frames_.push_back(small);
    return true;
}

bool ContactSheet::save(const std::string& path, std::string* error) const {
    if (frames_.empty()) {
        if (error) *error = "no frames for the contact sheet";
        return false;
    }
    // The first frame sets the cell size for all, so the output size should stay the same between
    // calls to add.
    const int gap = 4, w = frames_[0]->w, h = frames_[0]->h;
    const int cols = std::min<int>(columns_, static_cast<int>(frames_.size()));
    // Rounds up: 10 frames in 4 columns give (10 + 3) / 4 = 3 rows. columns_ has to be at least 1,
    // as it becomes the divisor.
    const int rows = (static_cast<int>(frames_.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (w + gap) + gap, rows * (h + gap) + gap, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        if (error) *error = std::string("no memory for the contact sheet: ") + SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet, nullptr, 0xFF202020u);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        // With 4 columns of 426 pixels, frame 5 falls in column 1 of row 1, and its left edge is
        // at 4 + 430 = 434. The rectangle is built anew each time because the blit writes the
        // clipped area back into it.
        SDL_Rect at{gap + static_cast<int>(i % cols) * (w + gap),
                    gap + static_cast<int>(i / cols) * (h + gap), w, h};
        SDL_BlitSurface(frames_[i], nullptr, sheet, &at);
    }
    bool ok = savePng(sheet, path, error);
    SDL_FreeSurface(sheet);
    return ok;
}
