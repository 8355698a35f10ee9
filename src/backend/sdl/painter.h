// Filled shapes through SDL_RenderGeometry: turned and flipped quads, partial fills, nine-sliced
// panels, thick lines with round joins and batches of dots.
#pragma once

#include <SDL.h>

#include <vector>

// Where a unit square of local space lands on screen: local (x, y) in −0.5..0.5, y up, goes to
// centre + ax·x + ay·y in SDL pixels (y down). Scale, rotation and flips are all in the two axes.
struct ScreenFrame {
    SDL_FPoint centre{0, 0};
    SDL_FPoint ax{1, 0};
    SDL_FPoint ay{0, -1};

    SDL_FPoint at(float x, float y) const {
        return {centre.x + ax.x * x + ay.x * y, centre.y + ax.y * x + ay.y * y};
    }
    float width() const;   // pixels along ax
    float height() const;  // pixels along ay
    bool isAxisAligned() const { return ax.y == 0.0f && ay.x == 0.0f; }
    // Half the diagonal: a circle of this radius around the centre holds the whole quad.
    float reach() const;
};

class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The part x0..x1, y0..y1 of the local square (the whole by default), showing the same part of
    // the texture; a null texture fills with the colour.
    void quad(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float x0 = -0.5f,
              float y0 = -0.5f, float x1 = 0.5f, float y1 = 0.5f);
    // Shows fill (0..1) of the square as a pie from the top, clockwise or not.
    void radial(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float fill, bool clockwise);
    // Corners of `border` texture pixels drawn `borderPixels` wide on screen, edges and middle stretched.
    // How the middle slice is drawn: stretched from the texture, filled with the colour (for a
    // texture whose middle is plain white), or left out (hidden under something opaque anyway).
    enum class Centre { Stretch, Fill, Skip };
    void nineSlice(const ScreenFrame& f, SDL_Texture* texture, int textureWidth, int textureHeight,
                   int border, float borderPixels, SDL_Color colour, Centre centre = Centre::Stretch);
    // A line through points (SDL pixels) whose width goes from the first width to the last along its
    // length, with round joins and ends.
    void polyline(const std::vector<SDL_FPoint>& points, float startWidth, float endWidth, SDL_Color colour);
    // Textured squares of the given centres, sizes and alphas in one call.
    struct Dot {
        SDL_FPoint centre;
        float halfWidth;
        float halfHeight;
        float angle;  // radians, SDL's clockwise
        Uint8 alpha;
    };
    void dots(const std::vector<Dot>& dots, SDL_Texture* texture, SDL_Color colour);

  private:
    void vertex(SDL_FPoint p, SDL_Color c, float u = 0, float v = 0) { vertices_.push_back({p, c, {u, v}}); }
    void disc(SDL_FPoint centre, float radius, SDL_Color colour);
    void copy(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float x0, float y0, float x1,
              float y1);
    void flush(SDL_Texture* texture);
    // Cuts dst (and the matching part of src) to the render target; false when nothing is left.
    bool clipToTarget(SDL_FRect& dst, SDL_FRect* src) const;

    SDL_Renderer* renderer_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<float> along_;  // a line's length so far at each point
};
