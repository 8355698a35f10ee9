// Plates, rings, effects and interface pieces, drawn from distance functions so every edge is smooth.
#include "art/decorations.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "art/shapes.h"

namespace art {

namespace {

using Dist = std::function<float(float, float)>;

// Builds each picture by painting shapes over one another, back to front, from signed distances:
// adding to a distance shrinks the shape, subtracting grows it, and shifting the sample point
// moves it. drawRaised is the shared recipe for plates and buttons, and this struct carries their
// colours and measures into it. The plate constants also set the select ring's geometry, so
// changing them moves both. Emoji artwork comes in as a canvas and passes through fitCentred
// before anything is added to it.
struct RaisedStyle {
    Rgba faceTop, faceBottom, side, outline;
    float outlineWidth = 2.5f;
    float shadowAlpha = 0.22f, shadowBlur = 4.0f, shadowOffset = 3.0f;
    float gloss = 0.55f;  // white line along the top inner edge
    // Rows in pixels where the face begins and ends. They steer both the gradient and the gloss,
    // so they must match the face shape that is passed along with the style.
    float faceTopY = 0, faceBottomY = 1;
};

// A face sitting on a slightly lower, darker side: the look of a thick tile or a pressable button.
void drawRaised(Canvas& c, const Dist& face, const Dist& side, const RaisedStyle& s) {
    // The smaller of two distances describes the union of the shapes.
    auto silhouette = [&](float x, float y) { return std::min(face(x, y), side(x, y)); };
    // Sampling higher up moves the shadow down, as y grows downwards.
    fillShape(
        c, [&](float x, float y) { return silhouette(x, y - s.shadowOffset); },
        withAlpha(hex(0x3A2A1A), s.shadowAlpha), s.shadowBlur);
    // The whole union is filled with the outline colour first; side and face then go on top, each
    // shrunk by the outline width, which leaves a rim of it visible.
    fillShape(c, silhouette, s.outline);
    float ow = s.outlineWidth;
    fillShape(
        c, [&](float x, float y) { return side(x, y) + ow; }, s.side);
    // The face covers the side except for its lower band. On a plate the shrunk face ends at 111.5
    // and the side at 116.5, so 5 pixels of side show.
    auto inner = [&](float x, float y) { return face(x, y) + ow; };
    fillShape(c, inner, VGradient{s.faceTop, s.faceBottom, s.faceTopY, s.faceBottomY});
    if (s.gloss > 0) {
        // The gloss is strongest at the top and gone halfway down, at row 60 on a plate.
        float top = s.faceTopY, mid = (s.faceTopY + s.faceBottomY) * 0.5f;
        strokeInside(
            c, inner,
            [&](float, float y) {
                return withAlpha(hex(0xFFFFFF), s.gloss * (1.0f - smoothstep(top, mid, y)));
            },
            2.5f);
    }
}

// Plate geometry in the 128-pixel tile square: the face and the band of its lower edge.
constexpr float kPlateCx = 64, kPlateCy = 60, kPlateHw = 58, kPlateHh = 54, kPlateR = 22, kPlateDepth = 5;

// Spans 6 to 122 across and 6 to 114 down. The off-centre middle leaves space below for the side
// and the shadow.
float plateFace(float x, float y) {
    return sdRoundBox(x, y, kPlateCx, kPlateCy, kPlateHw, kPlateHh, kPlateR);
}
// The same box moved down by the depth, so it ends at 119.
float plateSide(float x, float y) {
    return sdRoundBox(x, y, kPlateCx, kPlateCy + kPlateDepth, kPlateHw, kPlateHh, kPlateR);
}

// Derives all tones from one colour: the top is 35 % closer to white, the side keeps 80 % and the
// outline 58 % of its brightness.
RaisedStyle plateStyle(Rgba face) {
    RaisedStyle s;
    s.faceTop = shade(face, 1.35f);
    s.faceBottom = face;
    s.side = shade(face, 0.80f);
    s.outline = shade(face, 0.58f);
    s.faceTopY = kPlateCy - kPlateHh;
    s.faceBottomY = kPlateCy + kPlateHh;
    return s;
}

}  // namespace

Canvas makePlate(Rgba face) {
    Canvas c(kTileSize, kTileSize);
    drawRaised(c, plateFace, plateSide, plateStyle(face));
    return c;
}

Canvas makeBoxPlate() {
    Canvas c(kTileSize, kTileSize);
    Rgba wood = hex(0xE4B67C);
    RaisedStyle s = plateStyle(wood);
    // These overrides come after plateStyle, so the gradient rows it set still hold.
    s.faceTop = shade(wood, 1.15f);
    s.outline = hex(0x9C6A3A);
    drawRaised(c, plateFace, plateSide, s);
    // Plank seams and corner nails make it read as a crate even where the box picture is small.
    Rgba seam = withAlpha(hex(0x9C6A3A), 0.55f);
    // The seams lie at rows 42 and 78, evenly about the plate's middle.
    for (float y : {kPlateCy - 18.0f, kPlateCy + 18.0f})
        fillShape(
            c, [y](float px, float py) { return sdSegment(px, py, 14, y, 114, y) - 1.2f; }, seam);
    for (float nx : {18.0f, 110.0f})
        for (float ny : {14.0f, 106.0f})
            fillShape(
                c, [nx, ny](float px, float py) { return sdCircle(px, py, nx, ny, 3.0f); }, hex(0x8A5C32));
    return c;
}

Canvas makeSelectRing() {
    Canvas c(kTileSize, kTileSize);
    // The game draws the ring at 1.2 times the tile and the plate at 1.12, so the ring line sits
    // just outside the plate's edge once both are scaled.
    constexpr float k = 1.12f / 1.2f;
    // The ring goes round face and side together, so half the depth is added to the centre and to
    // the half height.
    float cx = 64, cy = 64 + (kPlateCy + kPlateDepth * 0.5f - 64) * k;
    // Shrinking by k cancels the two different scales: 55.6 at 1.2 times gives 66.8, against 65
    // for the plate's half width at 1.12, so the line runs about 1.8 pixels outside.
    float hw = kPlateHw * k + 1.5f, hh = (kPlateHh + kPlateDepth * 0.5f) * k + 1.5f, r = kPlateR * k;
    // The absolute value turns the box into its edge line; subtracting 3.5 from it then gives a
    // band 7 pixels wide.
    auto ring = [=](float x, float y) { return std::fabs(sdRoundBox(x, y, cx, cy, hw, hh, r)); };
    // A wide soft glow, a solid golden band and a pale core line: it must show on a plate that the
    // selection has tinted dark.
    fillShape(
        c, [&](float x, float y) { return ring(x, y) - 3.0f; }, withAlpha(hex(0xFFC23A), 0.75f), 6.0f);
    fillShape(
        c, [&](float x, float y) { return ring(x, y) - 3.5f; }, hex(0xFFC53D));
    fillShape(
        c, [&](float x, float y) { return ring(x, y) - 1.2f; }, hex(0xFFF4C2));
    return c;
}

Canvas makeSparkle() {
    Canvas c(64, 64);
    fillShape(
        c, [](float x, float y) { return sdCircle(x, y, 32, 32, 4); }, withAlpha(hex(0xFFFFFF), 0.55f), 9.0f);
    fillShape(
        c, [](float x, float y) { return sdStar(x, y, 32, 32, 30, 4, 2.25f); }, hex(0xFFFFFF));
    return c;
}

Canvas makeShard() {
    Canvas c(32, 32);
    // Corners are x, y pairs, and the count handed to sdPolygon must match them: ten numbers make
    // five corners.
    static const float outline[] = {16, 2, 28, 12, 21, 30, 5, 23, 4, 9};
    // Shares three corners with the outline and has its fourth inside, which darkens one side of
    // the shard.
    static const float facet[] = {16, 2, 28, 12, 21, 30, 15, 15};
    fillShape(
        c, [](float x, float y) { return sdPolygon(x, y, outline, 5); }, hex(0xF4F8FA));
    fillShape(
        c, [](float x, float y) { return sdPolygon(x, y, facet, 4); }, hex(0xC9D3DA));
    // The edge line is drawn last so that it also runs over the facet.
    strokeInside(
        c, [](float x, float y) { return sdPolygon(x, y, outline, 5); }, withAlpha(hex(0xA9B6BF), 0.9f),
        1.2f);
    return c;
}

Canvas makeTile(const Canvas& emoji) {
    // The size leaves room for the shadow. A picture 112 high ends at row 119; the blur reaches 6
    // pixels further, three passes of 2, and the shift adds 3, which makes exactly 128.
    Canvas art = fitCentred(emoji, kTileSize, 112, -1.0f);
    Canvas out = silhouetteShadow(art, 2, withAlpha(hex(0x4A3520), 0.30f));
    Canvas lifted(kTileSize, kTileSize);
    // The shadow goes down first and 3 pixels lower, so the picture covers all but its lower
    // fringe.
    lifted.drawOver(out, 0, 3);
    lifted.drawOver(art, 0, 0);
    return lifted;
}

Canvas makeEmblem(const Canvas& emoji, int size, int fit) {
    return fitCentred(emoji, size, fit);
}

Canvas makeIceBox(const Canvas& cube) {
    Canvas c(kTileSize, kTileSize);
    auto block = [](float x, float y) { return sdRoundBox(x, y, 64, 64, 61, 61, 16); };
    // The gradient rows 3 and 125 are the block's own top and bottom. Both colours are
    // translucent, so the tile beneath stays visible.
    fillShape(c, block, VGradient{hex(0xEAF9FF, 0.62f), hex(0xA6DCF4, 0.74f), 3, 125});
    strokeInside(c, block, withAlpha(hex(0x6DB8DE), 0.95f), 3.0f);
    // Begins where the 3-pixel border ends. The highlight fades along x + y, so it is strongest in
    // the top left corner and gone where the sum reaches 140.
    strokeInside(
        c, [&](float x, float y) { return block(x, y) + 3.0f; },
        [](float x, float y) { return withAlpha(hex(0xFFFFFF), 0.75f * (1 - smoothstep(0, 140, x + y))); },
        4.0f);
    // Two diagonal glints: what makes a pale square look like ice rather than glass or paper.
    // (Plain copies: clang before 16 cannot capture structured bindings.)
    for (auto glint : {std::pair{46.0f, 7.0f}, std::pair{64.0f, 3.5f}}) {
        const float a = glint.first, w = glint.second;
        // Runs from (14, a) to (a, 14), a 45-degree line across the top left corner. w is the full
        // width, so half of it goes to each side.
        fillShape(
            c, [a, w](float x, float y) { return sdSegment(x, y, 14, a, a, 14) - w * 0.5f; },
            withAlpha(hex(0xFFFFFF), 0.55f));
    }
    // Faint enough that the creature frozen underneath still shows through.
    Canvas cubeArt = fitCentred(cube, kTileSize, 86, 2.0f);
    c.drawOver(cubeArt, 0, 0, 0.55f);
    return c;
}

Canvas makeLockOverlay(const Canvas& padlock) {
    Canvas c(kTileSize, kTileSize);
    // The lock is drawn at tile size while the plate is 1.12 times larger: cover its face almost whole.
    auto frost = [](float x, float y) { return sdRoundBox(x, y, 64, 60, 62, 58, 24); };
    fillShape(c, frost, withAlpha(hex(0xE6F6FF), 0.30f));
    // Both strokes start at the same edge: the narrow strong one covers the outer 3 pixels of this
    // one and leaves 6 faint pixels inside it.
    strokeInside(c, frost, withAlpha(hex(0xBFE6FA), 0.55f), 9.0f);
    strokeInside(c, frost, withAlpha(hex(0x7FC4E8), 0.95f), 3.0f);
    for (auto streak : {std::tuple{10.0f, 38.0f, 26.0f}, std::tuple{12.0f, 52.0f, 14.0f}}) {
        const auto [sx, sy, slen] = streak;
        const float x0 = sx, y0 = sy, len = slen;
        // The streak climbs to the right: the first goes from (10, 38) to (36, 12).
        fillShape(
            c, [=](float x, float y) { return sdSegment(x, y, x0, y0, x0 + len, y0 - len) - 2.2f; },
            withAlpha(hex(0xFFFFFF), 0.65f));
    }
    // A 48-pixel lock on a 52-pixel canvas. The glow has the same canvas size, so drawing both at
    // (74, 68) keeps them aligned in the lower right, ending at (126, 120).
    Canvas lock = fitCentred(padlock, 52, 48);
    Canvas glow = silhouetteShadow(lock, 3, withAlpha(hex(0xFFFFFF), 0.9f));
    c.drawOver(glow, 74, 68);
    c.drawOver(lock, 74, 68);
    return c;
}

Canvas makePanel() {
    Canvas c(kPanelSize, kPanelSize);
    auto body = [](float x, float y) { return sdRoundBox(x, y, 96, 92, 82, 80, 34); };
    fillShape(
        c, [&](float x, float y) { return body(x, y - 6); }, withAlpha(hex(0x3A2A1A), 0.26f), 9.0f);
    fillShape(c, body, hex(0xE0CBAE));
    // Leaves a 3-pixel ring of the darker fill as the panel's border.
    auto inner = [&](float x, float y) { return body(x, y) + 3.0f; };
    fillShape(c, inner, VGradient{hex(0xFFFDF8), hex(0xFBF1E2), 12, 172});
    strokeInside(
        c, inner, [](float, float y) { return withAlpha(hex(0xFFFFFF), 0.9f * (1 - smoothstep(12, 60, y))); },
        2.0f);
    return c;
}

Canvas makeButton() {
    Canvas c(320, 120);
    RaisedStyle s;
    s.faceTop = hex(0x8FE0AC);
    s.faceBottom = hex(0x52BD7C);
    s.side = hex(0x3C9E63);
    s.outline = hex(0x2E8753);
    s.outlineWidth = 3.0f;
    s.shadowBlur = 6.0f;
    s.shadowOffset = 5.0f;
    s.shadowAlpha = 0.25f;
    s.faceTopY = 10;
    s.faceBottomY = 94;
    // Face and side are 7 pixels apart, which sets how thick the button looks. The corner radius
    // equals the half height, so the ends are half circles, and the face spans the rows 10 to 94
    // given above.
    drawRaised(
        c, [](float x, float y) { return sdRoundBox(x, y, 160, 52, 150, 42, 42); },
        [](float x, float y) { return sdRoundBox(x, y, 160, 59, 150, 42, 42); }, s);
    fillShape(
        c, [](float x, float y) { return sdRoundBox(x, y, 160, 32, 124, 11, 11); },
        withAlpha(hex(0xFFFFFF), 0.22f), 3.0f);
    return c;
}

Canvas makeRoundButton() {
    Canvas c(kTileSize, kTileSize);
    RaisedStyle s;
    s.faceTop = hex(0x8FE0AC);
    s.faceBottom = hex(0x52BD7C);
    s.side = hex(0x3C9E63);
    s.outline = hex(0x2E8753);
    s.outlineWidth = 3.0f;
    s.shadowBlur = 5.0f;
    s.shadowOffset = 4.0f;
    s.shadowAlpha = 0.25f;
    s.faceTopY = 6;
    s.faceBottomY = 110;
    // Two equal discs 6 pixels apart; the upper one spans the rows 6 to 110 given in the style.
    drawRaised(
        c, [](float x, float y) { return sdCircle(x, y, 64, 58, 52); },
        [](float x, float y) { return sdCircle(x, y, 64, 64, 52); }, s);
    fillShape(
        c, [](float x, float y) { return sdRoundBox(x, y, 64, 30, 30, 10, 10); },
        withAlpha(hex(0xFFFFFF), 0.22f), 3.0f);
    return c;
}

Canvas makeBarBack() {
    Canvas c(256, 48);
    auto track = [](float x, float y) { return sdRoundBox(x, y, 128, 24, 124, 20, 20); };
    fillShape(c, track, hex(0xC4B095));
    auto inner = [&](float x, float y) { return track(x, y) + 2.5f; };
    fillShape(c, inner, hex(0xEEE5D8));
    // A darker top edge makes the track look sunk, so the fill reads as sitting in it.
    strokeInside(
        c, inner, [](float, float y) { return withAlpha(hex(0x5A4630), 0.22f * (1 - smoothstep(6, 26, y))); },
        5.0f);
    return c;
}

Canvas makeBarFill(bool warning) {
    Canvas c(256, 48);
    // Has the same centre and canvas size as the track in makeBarBack and is 3 pixels smaller on
    // each side, so the two line up when laid over each other.
    auto bar = [](float x, float y) { return sdRoundBox(x, y, 128, 24, 121, 17, 17); };
    // The warning changes the colours only; the shape stays, so one picture can replace the other
    // without a jump.
    fillShape(c, bar, hex(warning ? 0xB0321E : 0x4A9E4E));
    auto inner = [&](float x, float y) { return bar(x, y) + 2.0f; };
    fillShape(c, inner,
              warning ? VGradient{hex(0xFFB08A), hex(0xE8492C), 8, 40}
                      : VGradient{hex(0xBDEE93), hex(0x5FC15C), 8, 40});
    fillShape(
        c, [](float x, float y) { return sdRoundBox(x, y, 128, 15, 110, 4, 4); },
        withAlpha(hex(0xFFFFFF), 0.35f), 2.0f);
    return c;
}

Canvas makeStar(bool full) {
    Canvas c(kTileSize, kTileSize);
    // A five-pointed star reaches further above its centre than below, so the centre sits under
    // the middle to even out the margins.
    constexpr float cx = 64, cy = 70;
    // Subtracting 6 grows the star and rounds its points.
    auto star = [](float x, float y) { return sdStar(x, y, cx, cy, 55, 5, 2.7f) - 6.0f; };
    if (full) {
        fillShape(
            c, [&](float x, float y) { return star(x, y - 3); }, withAlpha(hex(0x6A3A00), 0.22f), 4.0f);
        fillShape(c, star, hex(0xE0870F));
        auto inner = [&](float x, float y) { return star(x, y) + 5.0f; };
        fillShape(c, inner, VGradient{hex(0xFFEE94), hex(0xFFB326), 10, 122});
        fillShape(
            c, [](float x, float y) { return sdRoundBox(x, y, 50, 52, 9, 6, 6); },
            withAlpha(hex(0xFFFFFF), 0.55f), 3.0f);
    } else {
        // Uses the same outline as the full star, so swapping them moves nothing, but without
        // shadow or shine it looks flat.
        fillShape(c, star, hex(0xB9AC98));
        fillShape(
            c, [&](float x, float y) { return star(x, y) + 5.0f; },
            VGradient{hex(0xE9E2D6), hex(0xD5CBBB), 10, 122});
    }
    return c;
}

}  // namespace art
