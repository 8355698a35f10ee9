// A floating-point RGBA picture with premultiplied alpha, the working surface of every drawing step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Rgba hex(std::uint32_t rgb, float a = 1.0f);
Rgba mix(Rgba x, Rgba y, float t);
Rgba shade(Rgba c, float factor);  // darker below 1, lighter above 1 (towards white)
Rgba withAlpha(Rgba c, float a);

float clamp01(float v);
float smoothstep(float e0, float e1, float x);

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    // Premultiplied channels of a pixel: [r, g, b, a].
    float* at(int x, int y) { return &px_[(static_cast<std::size_t>(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(static_cast<std::size_t>(y) * w_ + x) * 4]; }

    void fill(Rgba c);
    // Source-over of a straight colour whose opacity is further scaled by coverage.
    void blend(int x, int y, Rgba c, float coverage);
    // Source-over of another canvas with its top-left corner at (x, y).
    void drawOver(const Canvas& src, int x, int y, float opacity = 1.0f);
    // Multiplies every pixel's opacity, keeping colours.
    void fade(float opacity);

  private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

// Area-averaging resize for shrinking and bilinear for growing, done in premultiplied space so
// transparent edges never go dark.
Canvas resized(const Canvas& src, int width, int height);

// The smallest rectangle holding every pixel more opaque than the threshold.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
Box opaqueBounds(const Canvas& c, float threshold = 0.02f);
Canvas cropped(const Canvas& c, Box b);

// Scales the picture's visible part to fit a box of `fit` pixels and centres it on a square canvas.
Canvas fitCentred(const Canvas& src, int size, int fit, float offsetY = 0.0f);

// The picture's silhouette in one colour, blurred by about `radius` pixels: a soft drop shadow.
Canvas silhouetteShadow(const Canvas& src, int radius, Rgba colour);

// Writes 8-bit PNG (RGBA, or RGB when opaque); gradients get an ordered dither against banding.
bool savePng(const Canvas& c, const std::string& path, bool opaque = false);

}  // namespace art
