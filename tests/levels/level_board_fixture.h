// A play board with its level object and the levels' rules: a LogicLevel whose definition comes from a
// small level text, ice laid as filling lays it, a text view of board rows, and the board's screen
// hooks (toast, camera zoom) recorded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/tile_codes.h"
#include "levels/ice_cells.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"
#include "support/board_fixture.h"
#include "support/test_calls.h"

// The board's screen hooks (toast, camera zoom), recorded instead of shown.
struct RecordedScreenHooks {
    struct Toast {
        std::string text;
        bool useLastToast;
        float seconds;
    };
    struct Zoom {
        Vector3 target;
        float amount;
        float seconds;
    };
    std::vector<Toast> toasts;
    std::vector<Zoom> zooms;
};

class LevelBoardFixture : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Node* n = engine.createNode("LogicLevel");
        logic = n->addBehaviour<LogicLevel>();
        logic->map = map;
        map->logicLevel = logic;
        useRules<LevelRules>();
        calls.boardNoticeTo = [this](const std::string& text, bool useLastToast, float seconds) {
            recording->toasts.push_back({text, useLastToast, seconds});
        };
        calls.install();
        map->onZoomCamera = [this](Vector3 target, float amount, float seconds) {
            recording->zooms.push_back({target, amount, seconds});
        };
        step();
    }

    // The recording calls go before the engine that may still call them.
    void TearDown() override {
        setGameCalls(nullptr);
        BoardFixture::TearDown();
    }

    // The board's rules: the levels' own, or rules built on them (the play screen's, where a test
    // follows a loss to its panel).
    template <class Rules>
    Rules* useRules() {
        auto made = std::make_unique<Rules>(*map);
        Rules* out = made.get();
        rules = out;
        ice = &rules->ice;
        autoGen = &rules->autoGen;
        fill = &rules->fill;
        map->setRules(std::move(made));
        return out;
    }

    // Reads a one-board level whose board object holds `boardBody` (its "constraint",
    // "stones_fixed", "frozens_fixed" members), and shares its ice list with the board.
    void setLevel(const std::string& boardBody) {
        const std::string text = R"({"time_dead":100,"time_star_1":10,"time_star_2":20,"time_star_3":30,)"
                                 R"("list_map":[{)" +
                                 boardBody + "}]}";
        ASSERT_TRUE(logic->levelData.parse(text, "test level")) << logic->levelData.error();
        ice->list_block_frozen = &logic->levelData.list_block_frozen_fixed;
    }

    // The ice blocks of every listed ice cell, as the end of filling puts them on.
    void layIce() {
        for (const Vec2& c : *ice->list_block_frozen)
            ice->AddSpecialItem(TileCode::kIce, "frozen_", c.R, c.C);
        ice_cells::follow(*ice);
        ice->updateListFrozen();
    }

    // Ice on a cell outside the level file: block and grid, which the board list, the immovable cells
    // and the tile's flag follow.
    void addIce(Vec2 c) {
        ice->AddSpecialItem(TileCode::kIce, "frozen_", c.R, c.C);
        ice_cells::follow(*ice);
    }

    // What the removal of a pair does to the board up to the sliding rules, with the two cells still
    // selected as they are when the rules run.
    void removePair(Vec2 a, Vec2 b) {
        map->RemoveKobble(a, 0);
        map->RemoveKobble(b, 0);
        map->UpdateFrozenState(a);
        map->UpdateFrozenState(b);
        map->POS1 = a;
        map->POS2 = b;
        map->shiftAfterPair();
    }

    // Row r, columns 1 ... 16, in the tokens of the board text ("." empty, "#", "%", ids).
    std::string rowText(int r) const {
        std::string out;
        for (int c = 1; c <= 16; ++c) {
            if (c > 1) out += ' ';
            int v = cell(r, c);
            if (v == -1)
                out += '.';
            else if (v == 99)
                out += '#';
            else if (v == 98)
                out += '%';
            else if (v >= 10 && v < 36)
                out += static_cast<char>('a' + v - 10);
            else
                out += std::to_string(v);
        }
        return out;
    }

    // The board text of the inner rows top to `lowRow`, in the form load() takes.
    std::string boardText(int topRow, int lowRow = 1) const {
        std::string out;
        for (int r = topRow; r >= lowRow; --r) out += rowText(r) + "\n";
        return out;
    }

    // Every tile and stone object stands in the grid on its own cell, and no cell points at an object
    // that has moved on.
    void expectGridsAgree() const {
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 18; ++c) {
                Node* n = map->MAP_KOBBLES[0][r][c];
                int v = cell(r, c);
                if (v == -1) {
                    EXPECT_EQ(n, nullptr) << "empty cell (" << r << "," << c << ") keeps an object";
                    continue;
                }
                ASSERT_NE(n, nullptr) << "cell (" << r << "," << c << ") has no object";
                Kobble* k = n->getBehaviour<Kobble>();
                ASSERT_NE(k, nullptr);
                EXPECT_EQ(k->id, v) << "at (" << r << "," << c << ")";
                EXPECT_EQ(k->POS, Vec2(r, c)) << "object of (" << r << "," << c << ")";
            }
        }
    }

    int effectCount(const std::string& clip) const {
        int n = 0;
        for (const auto& e : audio.effects()) n += e == clip ? 1 : 0;
        return n;
    }

    // Live ice-break effects under the board's node.
    int breakEffects() const {
        int n = 0;
        for (Node* ch : map->node().children())
            if (!ch->isDestroyed() && ch->name.find("IceBreakParticle") != std::string::npos) ++n;
        return n;
    }

    RecordedScreenHooks recorded;
    RecordedScreenHooks* recording = &recorded;
    LogicLevel* logic = nullptr;
    LevelRules* rules = nullptr;
    MapIce* ice = nullptr;
    MapAutoGen* autoGen = nullptr;
    MapFill* fill = nullptr;

    TestCalls calls;
};
