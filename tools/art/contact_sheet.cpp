// Lays generated pictures out at the sizes the game shows them, for judging them by eye.
#include "art/contact_sheet.h"

#include <cmath>

#include "art/backgrounds.h"
#include "art/catalogue.h"
#include "art/shapes.h"

namespace art {

namespace {

// Pastes named pictures onto two sheets. Names go through find, which gives null for an absent
// one, and stamp ignores null, so an incomplete set still yields a sheet with gaps. boardTile
// stacks several stamps into one tile. The set only borrows its canvases, which must outlive the
// call.
const Canvas* find(const PictureSet& set, const std::string& name) {
    auto it = set.find(name);
    return it == set.end() ? nullptr : it->second;
}

// Draws src scaled by `scale` with its centre at (cx, cy).
void stamp(Canvas& dst, const Canvas* src, float cx, float cy, float scale) {
    if (!src || src->empty()) return;
    // A tiny scale could round to zero, so at least one pixel is kept each way.
    int w = std::max(1, static_cast<int>(std::lround(src->width() * scale)));
    int h = std::max(1, static_cast<int>(std::lround(src->height() * scale)));
    Canvas s = resized(*src, w, h);
    dst.drawOver(s, static_cast<int>(std::lround(cx - w / 2.0f)),
                 static_cast<int>(std::lround(cy - h / 2.0f)));
}

// One tile as the board draws it in a cell of `cell` pixels: picture at 85 % of the cell, plate
// at 1.12 times the picture, overlays at the picture's size.
void boardTile(Canvas& dst, const PictureSet& set, const std::string& picture, const std::string& plate,
               float cx, float cy, float cell, const char* overlay = nullptr) {
    // Pictures are taken to be 128 pixels wide. In a 40-pixel cell the picture comes out at 34
    // pixels and its plate at 38.
    float k = cell * 0.85f / 128.0f;
    stamp(dst, find(set, plate), cx, cy, k * 1.12f);
    stamp(dst, find(set, picture), cx, cy, k);
    // Overlays go on last, over plate and picture. The ring alone is drawn larger, because
    // makeSelectRing shaped it for a scale of 1.2.
    if (overlay) stamp(dst, find(set, overlay), cx, cy, std::string(overlay) == "select_ring" ? k * 1.2f : k);
}

}  // namespace

Canvas makeContactSheet(const PictureSet& set) {
    constexpr float cell = 40;
    constexpr int cols = 12, margin = 20;
    // Rounds up, using the longer list so that both blocks fit: 48 kinds in 12 columns need 4
    // rows.
    int rows = static_cast<int>((std::max(faceKinds().size(), animalKinds().size()) + cols - 1) / cols);
    int setW = static_cast<int>(cols * cell), setH = static_cast<int>(rows * cell);
    int width = margin * 3 + setW * 2, height = margin * 4 + setH + 96 + 190;
    Canvas sheet(width, height);
    // The calm meadow behind, as in play.
    if (const Canvas* bg = find(set, "Bg/1")) {
        Canvas b = resized(*bg, width, height);
        sheet.drawOver(b, 0, 0);
    } else {
        sheet.fill(hex(0xEAF4EC));
    }
    for (int pack = 0; pack < 2; ++pack) {
        const auto& kinds = pack == 0 ? faceKinds() : animalKinds();
        // The second block starts one block width plus a margin further right.
        float x0 = static_cast<float>(margin + pack * (setW + margin)), y0 = margin;
        for (std::size_t n = 0; n < kinds.size(); ++n) {
            std::string name = pack == 0 ? std::to_string(n) + "a" : "animal (" + std::to_string(n + 1) + ")";
            // n / cols is a whole-number division that gives the row; the half moves to the cell's
            // centre. Entry 13 is in column 1, row 1, so its centre lies 60 pixels right of and
            // below the block's corner.
            float cx = x0 + (n % cols + 0.5f) * cell, cy = y0 + (n / cols + 0.5f) * cell;
            boardTile(sheet, set, name, pack == 0 ? "plate_default" : "plate_new", cx, cy, cell,
                      n == 3 ? "select_ring" : nullptr);
        }
    }
    // Specials on a 64-pixel cell, then icons and interface pieces.
    float y = margin * 2.0f + setH + 40, x = margin + 40.0f;
    constexpr float big = 64;
    boardTile(sheet, set, "0a", "plate_default", x, y, big);
    // From here x is a cursor moved inside the argument, before the piece is drawn. Calls that
    // pass plain x land on the previous piece: the crate on its plate, the hint icon on the round
    // button.
    boardTile(sheet, set, "0a", "plate_default", x += 76, y, big, "select_ring");
    boardTile(sheet, set, "1a", "plate_default", x += 76, y, big, "lock");
    boardTile(sheet, set, "animal (2)", "plate_kawai", x += 76, y, big);
    boardTile(sheet, set, "2a", "plate_default", x += 76, y, big, "IceBox");
    stamp(sheet, find(set, "plate_box"), x += 76, y, big * 1.1f / 128 * 1.12f);
    stamp(sheet, find(set, "Crate"), x, y, big * 1.1f / 128);
    stamp(sheet, find(set, "brick"), x += 76, y, big * 1.1f / 128);
    stamp(sheet, find(set, "sparkle"), x += 70, y, 0.8f);
    stamp(sheet, find(set, "shard"), x += 50, y, 1.2f);
    stamp(sheet, find(set, "star_full"), x += 60, y, 0.5f);
    stamp(sheet, find(set, "star_empty"), x += 60, y, 0.5f);
    stamp(sheet, find(set, "button_round"), x += 64, y, 0.55f);
    stamp(sheet, find(set, "icon_hint"), x, y - 2, 0.32f);
    float y2 = y + 130;
    x = margin + 90.0f;
    stamp(sheet, find(set, "panel"), x, y2, 0.8f);
    stamp(sheet, find(set, "button"), x += 200, y2 - 30, 0.6f);
    stamp(sheet, find(set, "bar_back"), x, y2 + 40, 0.8f);
    stamp(sheet, find(set, "bar_fill"), x, y2 + 40, 0.8f);
    x += 150;
    float iy = y2 - 50;
    for (const Emblem& e : iconEmblems()) {
        stamp(sheet, find(set, e.name), x, iy, 0.3f);
        x += 46;
        // Starts a new row at the first icon's column. The sheet is 1020 wide, so x runs from 460
        // to 966 and a row holds 12 icons.
        if (x > width - 30) x = margin + 440.0f, iy += 50;
    }
    return sheet;
}

Canvas makeBackgroundSheet(const PictureSet& thumbnails) {
    constexpr int tw = 320, th = 180, cols = 4, gap = 8;
    // Rounds up: 14 backgrounds in 4 columns take 4 rows.
    int rows = (kBackgroundCount + cols - 1) / cols;
    Canvas sheet(cols * (tw + gap) + gap, rows * (th + gap) + gap);
    sheet.fill(hex(0x444444));
    for (int i = 1; i <= kBackgroundCount; ++i) {
        const Canvas* t = find(thumbnails, "Bg/" + std::to_string(i));
        // An absent thumbnail leaves its slot grey and the others keep their places.
        if (!t) continue;
        int c = (i - 1) % cols, r = (i - 1) / cols;
        // Nothing is scaled here, so thumbnails should already be 320 by 180; larger ones would
        // run into the next slot. Number 6 lands in column 1, row 1, at (336, 196).
        sheet.drawOver(*t, gap + c * (tw + gap), gap + r * (th + gap));
    }
    return sheet;
}

}  // namespace art
