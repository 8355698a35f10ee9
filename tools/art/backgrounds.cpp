// Background painting: sky gradient, then hills, waves, bokeh, clouds or aurora, all low in contrast
// so that 160 tiles in front of them stay easy to read.
#include "art/backgrounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/shapes.h"

namespace art {

namespace {

// Turns an index into a finished picture. The index chooses a palette, a motif and extras, and it
// also seeds one random stream that the painters share while they blend onto the same canvas from
// back to front. Most shapes are signed distances, negative inside, which a common fill turns into
// soft coverage; ridges and aurora bands work column by column instead. Because the stream is
// shared, the order of the painters and the number of draws each one takes are part of the result:
// one extra draw changes whatever random shapes are painted after it.
constexpr float kPi = 3.14159265f;
constexpr int W = kBackgroundWidth, H = kBackgroundHeight;

// Same numbers on every machine, unlike the standard distributions.
class Dice {
  public:
    // The added constant keeps seed 0 from starting at state 0.
    explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    float next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // Shifting right by 40 leaves 24 bits, which a float holds exactly, so dividing by 2^24
        // gives a value from 0 up to but not including 1.
        return static_cast<float>((z ^ (z >> 31)) >> 40) / static_cast<float>(1ull << 24);
    }
    float between(float a, float b) { return a + (b - a) * next(); }

  private:
    std::uint64_t s_;
};

enum class Motif { Hills, Waves, Bokeh, Clouds, Aurora };

// The layers are ridge colours for Hills and Waves but curtain colours for Aurora, while Bokeh and
// Clouds leave them unset. The accent tints the sun and the bokeh discs. The flags add extras to a
// motif; the bokeh flag has no effect when the motif is already Bokeh.
struct Look {
    Rgba skyTop, skyBottom;
    Motif motif;
    std::array<Rgba, 3> layers = {};  // far to near
    Rgba accent;
    bool sun = false, stars = false, bokeh = false, clouds = false;
};

// Paints a shape only inside its bounding box, which keeps many small circles cheap.
template <class Dist>
void fillIn(Canvas& c, int x0, int y0, int x1, int y1, Dist dist, Rgba colour, float feather) {
    // Callers may pass boxes that hang over the canvas edge. x1 and y1 are exclusive.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, c.width()), y1 = std::min(y1, c.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = dist(x + 0.5f, y + 0.5f);
            // Both forms give half coverage on the outline. The narrow one blends over a single
            // pixel: d = -0.5 is full, 0.5 is nothing. The wide one fades from -feather to
            // +feather, so the caller's box must reach feather pixels past the shape or the fade
            // is cut off straight.
            float cov = feather <= 1.0f ? clamp01(0.5f - d) : 1.0f - smoothstep(-feather, feather, d);
            if (cov > 0) c.blend(x, y, colour, cov);
        }
}

void sky(Canvas& c, const Look& look) {
    for (int y = 0; y < H; ++y) {
        // Dividing by H - 1 makes the last row reach exactly skyBottom.
        float t = smoothstep(0.0f, 1.0f, static_cast<float>(y) / (H - 1));
        Rgba row = mix(look.skyTop, look.skyBottom, t);
        for (int x = 0; x < W; ++x) c.blend(x, y, row, 1.0f);
    }
}

void sunGlow(Canvas& c, Dice& dice, Rgba colour) {
    float cx = dice.between(0.68f, 0.85f) * W, cy = dice.between(0.16f, 0.28f) * H;
    // The halo fades out 160 px beyond its 70 px circle, 230 px from the centre, so it is given
    // the whole canvas as its box. The feather is wider than the radius, so even the centre stays
    // below full coverage, at about 0.81.
    fillIn(
        c, 0, 0, W, H, [=](float x, float y) { return sdCircle(x, y, cx, cy, 70); }, withAlpha(colour, 0.35f),
        160.0f);
    // The sharper disc ends at 52 + 3 = 55 px, well inside its 80 px box.
    fillIn(
        c, static_cast<int>(cx - 80), static_cast<int>(cy - 80), static_cast<int>(cx + 80),
        static_cast<int>(cy + 80), [=](float x, float y) { return sdCircle(x, y, cx, cy, 52); },
        withAlpha(shade(colour, 1.3f), 0.85f), 3.0f);
}

// Stars keep to the upper 55% of the picture. The largest radius, 1.6, plus half a pixel of edge
// fits easily in the small box around each one.
void starDust(Canvas& c, Dice& dice) {
    for (int i = 0; i < 90; ++i) {
        float x = dice.between(0, W), y = dice.between(0, H * 0.55f), r = dice.between(0.6f, 1.6f);
        float a = dice.between(0.25f, 0.7f);
        fillIn(
            c, static_cast<int>(x - 5), static_cast<int>(y - 5), static_cast<int>(x + 6),
            static_cast<int>(y + 6), [=](float px, float py) { return sdCircle(px, py, x, y, r); },
            withAlpha(hex(0xFFFFFF), a), 1.0f);
    }
}

void bokeh(Canvas& c, Dice& dice, Rgba colour, int count, float strength) {
    for (int i = 0; i < count; ++i) {
        // Centres may lie up to 40 px outside the picture, so some discs are cut by its edges
        // instead of all sitting neatly within it.
        float x = dice.between(-40, W + 40), y = dice.between(-40, H + 40), r = dice.between(18, 95);
        float a = dice.between(0.05f, 0.16f) * strength, soft = dice.between(2.0f, 12.0f);
        Rgba tint = mix(colour, hex(0xFFFFFF), dice.between(0.0f, 0.6f));
        // The disc fades out at r + soft, so this padding holds the whole fade with 2 px to spare;
        // the rim reaches less far and shares the box.
        int pad = static_cast<int>(r + soft + 2);
        auto disc = [=](float px, float py) { return sdCircle(px, py, x, y, r); };
        fillIn(c, static_cast<int>(x) - pad, static_cast<int>(y) - pad, static_cast<int>(x) + pad,
               static_cast<int>(y) + pad, disc, withAlpha(tint, a), soft);
        // A faint brighter rim, as out-of-focus lights have.
        fillIn(
            c, static_cast<int>(x) - pad, static_cast<int>(y) - pad, static_cast<int>(x) + pad,
            static_cast<int>(y) + pad, [=](float px, float py) { return std::fabs(disc(px, py) + 2) - 1.5f; },
            withAlpha(tint, a * 0.8f), soft * 0.5f + 1.0f);
    }
}

void cloudBank(Canvas& c, Dice& dice, int count) {
    for (int i = 0; i < count; ++i) {
        float cx = dice.between(0, W), cy = dice.between(0.1f, 0.6f) * H, s = dice.between(0.6f, 1.2f);
        std::vector<std::array<float, 3>> puffs;
        // The cast drops the fraction, which gives 5, 6 or 7 puffs.
        int n = 5 + static_cast<int>(dice.between(0, 3));
        for (int k = 0; k < n; ++k) {
            // Spreads the puffs evenly about the centre: five of them get t = -0.4, -0.2, 0, 0.2
            // and 0.4. The cosine below lifts the middle ones, and the last factor shrinks the
            // outer ones, to 60% at t = 0.4.
            float t = (k + 0.5f) / n - 0.5f;
            puffs.push_back({cx + t * 220 * s, cy - std::cos(t * kPi) * 18 * s + dice.between(-6, 6),
                             dice.between(34, 52) * s * (1.0f - std::fabs(t))});
        }
        auto cloud = [&](float x, float y) {
            float d = (y - (cy + 20 * s)) * 0.6f;  // a flat, softer underside
            float best = 1e9f;
            for (auto& p : puffs) best = std::min(best, sdCircle(x, y, p[0], p[1], p[2] + 14 * s));
            // The minimum above joins the puffs into one shape; this maximum then cuts that shape
            // off at the underside.
            return std::max(best, d);
        };
        int pad = static_cast<int>(180 * s);
        fillIn(c, static_cast<int>(cx) - pad, static_cast<int>(cy) - pad, static_cast<int>(cx) + pad,
               static_cast<int>(cy) + pad / 2, cloud, withAlpha(hex(0xFFFFFF), dice.between(0.45f, 0.7f)),
               10.0f);
    }
}

// A ridge line from a few slow sines; `wavy` adds short ripples for water.
struct Ridge {
    float base, amp;
    std::array<float, 3> freq, phase;
    float ripple = 0, rippleFreq = 0;
    float at(float x) const {
        // The weights add up to 1, so v stays within -1 and 1 and the line within amp + ripple of
        // base. As y grows downwards, a positive v is subtracted to raise a crest.
        float v = 0.55f * std::sin(x * freq[0] + phase[0]) + 0.3f * std::sin(x * freq[1] + phase[1]) +
                  0.15f * std::sin(x * freq[2] + phase[2]);
        return base - amp * v - ripple * std::sin(x * rippleFreq + phase[0] * 3);
    }
};

Ridge makeRidge(Dice& dice, float base, float amp, bool water) {
    Ridge r;
    r.base = base;
    r.amp = amp;
    // Whole numbers of periods across the width keep both edges of the picture alike.
    float unit = 2 * kPi / W;
    // Braced lists are evaluated from left to right, so the draws happen in a fixed order; as
    // plain function arguments they would not. Rounding gives 1 or 2, 2 to 4 and 4 to 7 periods.
    r.freq = {unit * std::round(dice.between(1, 2)), unit * std::round(dice.between(2, 4)),
              unit * std::round(dice.between(4, 7))};
    r.phase = {dice.between(0, 2 * kPi), dice.between(0, 2 * kPi), dice.between(0, 2 * kPi)};
    if (water) {
        r.ripple = amp * 0.35f;
        r.rippleFreq = unit * std::round(dice.between(9, 14));
    }
    return r;
}

// Works from the far ridge to the near one. Each is filled down to the bottom of the picture, so a
// nearer ridge covers the lower part of those behind it.
void layeredRidges(Canvas& c, Dice& dice, const Look& look, bool water) {
    const float bases[3] = {0.66f * H, 0.76f * H, 0.87f * H};
    const float amps[3] = {water ? 10.0f : 46.0f, water ? 9.0f : 34.0f, water ? 8.0f : 24.0f};
    for (int i = 0; i < 3; ++i) {
        Ridge r = makeRidge(dice, bases[i], amps[i], water);
        Rgba colour = look.layers[i];
        Rgba lower = shade(colour, 0.93f);
        std::vector<float> edge(W);
        for (int x = 0; x < W; ++x) edge[x] = r.at(x + 0.5f);
        for (int x = 0; x < W; ++x) {
            // Starts a row early to be sure of the partly covered pixel. With an edge at 500.3,
            // row 499 gets coverage 0, row 500 gets 0.7 and row 501 is full.
            int y0 = std::max(0, static_cast<int>(edge[x]) - 1);
            for (int y = y0; y < H; ++y) {
                float d = edge[x] - (y + 0.5f);
                float cov = clamp01(0.5f - d);
                // Runs from 0 at the ridge line towards 1 at the bottom, darkening the colour
                // slightly on the way.
                float t = clamp01((y - edge[x]) / (H - edge[x] + 1));
                c.blend(x, y, mix(colour, lower, t), cov);
                // The crest of a wave catches light.
                if (water) {
                    // Strongest 2 px below the water line and gone 2 px to either side of that, so
                    // the highlight stays within the top 4 px of the wave.
                    float crest = clamp01(1.0f - std::fabs(y + 0.5f - edge[x] - 2.0f) / 2.0f);
                    if (crest > 0) c.blend(x, y, withAlpha(hex(0xFFFFFF), 0.35f), crest);
                }
            }
        }
    }
}

void aurora(Canvas& c, Dice& dice, const Look& look) {
    for (int band = 0; band < 3; ++band) {
        float y0 = dice.between(0.18f, 0.38f) * H, amp = dice.between(30, 60), f = dice.between(1.5f, 3.0f);
        float ph = dice.between(0, 2 * kPi), thick = dice.between(30, 55);
        Rgba colour = look.layers[band];
        for (int x = 0; x < W; ++x) {
            float centre = y0 + amp * std::sin(x * f * 2 * kPi / W + ph);
            float glow = 0.5f + 0.5f * std::sin(x * 0.011f + ph * 2);
            // The rows stop where the falloff is nearly spent: three thicknesses above the centre
            // it is down to about 4%, one thickness below to about 2%. Steeper or wider curves
            // need these limits changed too.
            for (int y = std::max(0, static_cast<int>(centre - thick * 3));
                 y < std::min(H, static_cast<int>(centre + thick)); ++y) {
                float d = (y - centre) / thick;
                // Curtains fade upwards slowly and end sharply below.
                float a = d < 0 ? std::exp(-d * d * 0.35f) : std::exp(-d * d * 4.0f);
                // As glow moves between 0 and 1 along the band, peak strength varies from 0.14 to
                // 0.28.
                c.blend(x, y, colour, a * (0.14f + 0.14f * glow));
            }
        }
    }
}

// A faint light in the middle where the board sits.
void centreLight(Canvas& c, Rgba colour, float strength) {
    // Scaling x by 0.7 stretches the light sideways: it ends about 410 px above and below its
    // centre but about 586 px to the left and right.
    fillIn(
        c, 0, 0, W, H,
        [](float x, float y) { return std::hypot((x - W / 2.0f) * 0.7f, y - H * 0.48f) - 150; },
        withAlpha(colour, strength), 260.0f);
}

// Any index outside 1 to 13 gets the northern lights. Designated initialisers must follow the
// order of the fields in Look, and fields left out keep their defaults.
Look lookOf(int index) {
    switch (index) {
        case 1:  // morning meadow
            return {.skyTop = hex(0xCDEBFA),
                    .skyBottom = hex(0xF3FAEE),
                    .motif = Motif::Hills,
                    .layers = {hex(0xC8E6BC), hex(0xA8D7A0), hex(0x88C786)},
                    .accent = hex(0xFFF1B8),
                    .sun = true};
        case 2:  // lavender bokeh
            return {.skyTop = hex(0xE4DAF6),
                    .skyBottom = hex(0xF8E9F1),
                    .motif = Motif::Bokeh,
                    .accent = hex(0xC9A8F0)};
        case 3:  // calm sea
            return {.skyTop = hex(0xCFEDF8),
                    .skyBottom = hex(0xEEF9F5),
                    .motif = Motif::Waves,
                    .layers = {hex(0xAEDDEA), hex(0x8FCDE0), hex(0x72BDD4)},
                    .accent = hex(0xFFF4CC),
                    .sun = true};
        case 4:  // mint hills under soft lights
            return {.skyTop = hex(0xDDF5EC),
                    .skyBottom = hex(0xF6FBEF),
                    .motif = Motif::Hills,
                    .layers = {hex(0xC3E8D5), hex(0xA3DAC1), hex(0x84CBAB)},
                    .accent = hex(0xFFFFFF),
                    .bokeh = true};
        case 5:  // peach bokeh
            return {.skyTop = hex(0xFFE0CF),
                    .skyBottom = hex(0xFFF3E3),
                    .motif = Motif::Bokeh,
                    .accent = hex(0xFFB98A)};
        case 6:  // dusk lake
            return {.skyTop = hex(0x4A5A88),
                    .skyBottom = hex(0xD7A3B3),
                    .motif = Motif::Waves,
                    .layers = {hex(0x7D86B0), hex(0x66709E), hex(0x525C8A)},
                    .accent = hex(0xFFE2C8),
                    .sun = true,
                    .stars = true};
        case 7:  // sand dunes
            return {.skyTop = hex(0xFFE7C4),
                    .skyBottom = hex(0xFFF5E3),
                    .motif = Motif::Hills,
                    .layers = {hex(0xF3D7A8), hex(0xEAC58F), hex(0xDFB37A)},
                    .accent = hex(0xFFF6D8),
                    .sun = true};
        case 8:  // night hills
            return {.skyTop = hex(0x243159),
                    .skyBottom = hex(0x4A5A8A),
                    .motif = Motif::Hills,
                    .layers = {hex(0x34436F), hex(0x2B3860), hex(0x222D50)},
                    .accent = hex(0xF4F0DA),
                    .sun = true,
                    .stars = true};
        case 9:  // rose bokeh
            return {.skyTop = hex(0xFADCE6),
                    .skyBottom = hex(0xFFF0F2),
                    .motif = Motif::Bokeh,
                    .accent = hex(0xF59DB8)};
        case 10:  // lilac waves
            return {.skyTop = hex(0xE3DDF8),
                    .skyBottom = hex(0xF6F2FF),
                    .motif = Motif::Waves,
                    .layers = {hex(0xD2C8F1), hex(0xBEB1E8), hex(0xAA9CDD)},
                    .accent = hex(0xFFFFFF),
                    .bokeh = true};
        case 11:  // spring day with clouds
            return {.skyTop = hex(0xBEE3FA),
                    .skyBottom = hex(0xFBF8E2),
                    .motif = Motif::Hills,
                    .layers = {hex(0xCDE9AE), hex(0xAEDA92), hex(0x92CC7A)},
                    .accent = hex(0xFFF3C0),
                    .sun = true,
                    .clouds = true};
        case 12:  // open sky
            return {.skyTop = hex(0xA8D5F2),
                    .skyBottom = hex(0xE6F5FC),
                    .motif = Motif::Clouds,
                    .accent = hex(0xFFFFFF)};
        case 13:  // autumn hills
            return {.skyTop = hex(0xF9D9B9),
                    .skyBottom = hex(0xFFF1DA),
                    .motif = Motif::Hills,
                    .layers = {hex(0xEDBB8C), hex(0xDD9868), hex(0xC97C55)},
                    .accent = hex(0xFFB77A),
                    .sun = true,
                    .bokeh = true};
        default:  // northern lights
            return {.skyTop = hex(0x1D3A50),
                    .skyBottom = hex(0x3A6E78),
                    .motif = Motif::Aurora,
                    .layers = {hex(0x7FF0C0), hex(0x69D9E8), hex(0xB7A2F2)},
                    .accent = hex(0xFFFFFF),
                    .stars = true};
    }
}

}  // namespace

Canvas makeBackground(int index) {
    Canvas c(W, H);
    Look look = lookOf(index);
    Dice dice(static_cast<std::uint64_t>(index) * 7919u);
    sky(c, look);
    // Taking the hex channels as fractions of 255, the dusk lake sums to about 1.18 and only just
    // counts as dark, so a slightly lighter sky there would more than double the centre light.
    bool dark = look.skyTop.r + look.skyTop.g + look.skyTop.b < 1.2f;
    // Stars come first so that aurora, sun and clouds lie over them.
    if (look.stars) starDust(c, dice);
    if (look.motif == Motif::Aurora) aurora(c, dice, look);
    if (look.sun) sunGlow(c, dice, look.accent);
    if (look.clouds || look.motif == Motif::Clouds) cloudBank(c, dice, look.motif == Motif::Clouds ? 7 : 3);
    if (look.motif == Motif::Bokeh) bokeh(c, dice, look.accent, 38, 1.0f);
    if (look.bokeh && look.motif != Motif::Bokeh) bokeh(c, dice, look.accent, 18, 0.8f);
    // Ridges come after sun, clouds and bokeh, so the land or water hides whatever reaches below
    // its line.
    if (look.motif == Motif::Hills) layeredRidges(c, dice, look, false);
    if (look.motif == Motif::Waves) layeredRidges(c, dice, look, true);
    if (look.motif == Motif::Aurora) {
        // For this motif the layers hold the bright curtain colours, so the ridges in front need a
        // copy of the look with dark ones.
        Look hills = look;
        hills.layers = {hex(0x24485A), hex(0x1C3A4A), hex(0x15303D)};
        layeredRidges(c, dice, hills, false);
    }
    centreLight(c, hex(0xFFFFFF), dark ? 0.07f : 0.16f);
    return c;
}

}  // namespace art
