// Stones, crates and ice blocks drawn by the real renderer: each covers its own cell and nothing of
// its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_prefabs.h"
#include "board/kobble.h"
#include "board/map.h"
#include "levels/map_ice.h"
#include "offscreen_fixture.h"
#include "persistence/save.h"
#include "platform/memory_preference_store.h"

namespace {

class BoardPieces : public OffscreenTest {
  protected:
    void SetUp() override {
        Save::bind(&store_);
        for (const char* name :
             {"brick", "Crate", "IceBox", "plate_box", "plate_default", "plate_new", "plate_kawai"})
            makePicture(name, 64, 64, [](int, int, int, int) { return kGreen; });
        engine_.sortingLayers = {"Default", "Item"};
        registerBoardPrefabs(engine_.prefabs());
        map_ = engine_.createNode("Map")->addBehaviour<Map>();
        map_->row = 12;
        map_->col = 18;
        map_->LMap(12, 18, 0);
        // The whole board in the camera's view, as the play screen fits it.
        map_->fitBoardInto(-280.0f, -155.0f, 560.0f, 310.0f);
        frame();
    }

    // The cell's rectangle on the surface, in pixels from the bottom-left.
    struct Rect {
        float left, bottom, right, top;
    };
    Rect cellRect(Vec2 cell) const {
        const Vector3 centre =
            engine_.camera().worldToScreenPoint(map_->boardRoot->transformPoint(map_->POS[cell.R][cell.C]));
        const float half =
            Map::CELL_WIDH * std::abs(map_->boardRoot->lossyScale().x) * engine_.camera().pixelsPerUnit() / 2;
        return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
    }
    // Green pixels within two cells of the cell that lie outside it (one pixel of edge allowed).
    int greenOutside(Vec2 cell) const {
        Rect r = cellRect(cell);
        const float w = r.right - r.left;
        int outside = 0;
        for (int y = std::max(0, int(r.bottom - 2 * w)); y < std::min(kHeight, int(r.top + 2 * w)); ++y)
            for (int x = std::max(0, int(r.left - 2 * w)); x < std::min(kWidth, int(r.right + 2 * w)); ++x) {
                const bool inside = x + 0.5f >= r.left - 1 && x + 0.5f <= r.right + 1 &&
                                    y + 0.5f >= r.bottom - 1 && y + 0.5f <= r.top + 1;
                if (!inside && pixel(x, y).near(kGreen, 60)) ++outside;
            }
        return outside;
    }
    Rgb centreOf(Vec2 cell) const {
        Rect r = cellRect(cell);
        EXPECT_TRUE(r.left >= 0 && r.bottom >= 0 && r.right <= kWidth && r.top <= kHeight)
            << "off the surface";
        return pixel(static_cast<int>((r.left + r.right) / 2), static_cast<int>((r.bottom + r.top) / 2));
    }

    MemoryPreferenceStore store_;
    Map* map_ = nullptr;
};

TEST_F(BoardPieces, EveryStoneCrateAndIceBlockSitsOnItsCell) {
    const float raise = static_cast<float>(engine_.screen().height);
    struct Piece {
        const char* what;
        int id;
        Vec2 cell;
    };
    // Far enough apart that no piece's surroundings reach another piece.
    const Piece pieces[] = {{"stone", Const::STONE_FIXED_ID, {3, 4}},
                            {"crate", Const::STONE_MOVING_ID, {3, 13}},
                            {"ice block", Const::FROZEN_FIXED_ID, {8, 8}}};
    for (const Piece& p : pieces) {
        if (p.id == Const::FROZEN_FIXED_ID) {
            MapIce(*map_).AddSpecialItem(p.id, "frozen_", p.cell.R, p.cell.C);
        } else {
            map_->AddSpecialItem(p.id, p.cell.R, p.cell.C, 0);
            // The deal's drop: one screen height down.
            map_->getKobble(p.cell.R, p.cell.C)->localPosition.y -= raise;
        }
    }
    frame();
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(centreOf(p.cell).near(kGreen, 60)) << "its own cell is empty: " << centreOf(p.cell);
        EXPECT_EQ(greenOutside(p.cell), 0) << "it covers its neighbours";
    }
}

}  // namespace
