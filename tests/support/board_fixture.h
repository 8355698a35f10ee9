// A headless play board for tests: an engine, the board templates, a Map with recorded sounds, and
// helpers to lay out a board drawn as text and to touch cells through their pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_prefabs.h"
#include "board/kobble.h"
#include "board/map.h"
#include "board/map_rules.h"
#include "board/path_system.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/recording_audio_out.h"
#include "support/board_text.h"

// The board's failure panels shown as the play screen's rules show them, over the rules of a test (none
// on a bare board).
template <class Rules = MapRules>
struct FailPanelRules : Rules {
    using Rules::Rules;
    Node* pn_LeveFail = nullptr;
    Node* pn_OutOfLife = nullptr;
    void showFailPanel(FailPanel panel) override {
        if (Node* n = panel == FailPanel::outOfLife ? pn_OutOfLife : pn_LeveFail) n->setActive(true);
    }
};

class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousSink_ = setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        // The board's tests run in a binary of their own, on the board library alone, without the shared
        // reset of the game's statics: the few a board reads start fresh here.
        PlayModes::modePlay = PlayMode::mission;
        PlayModes::currentMode = GameMode::normal;
        PlayModes::levelCurrent = 1;
        PlayModes::currentScore = 0;
        // Guidance finished, so every cell takes touches unless a test says otherwise.
        store.setInt("str_tutorial_mission", 1);
        store.setInt("str_tutorial_classic", 1);
        engine.setScreenSize(1280, 720);
        engine.setAudio(&audio);
        engine.setRandom(random);
        engine.sortingLayers = {"Default", "Item"};
        registerBoardPrefabs(engine.prefabs());
        Node* mapNode = engine.createNode("Map");
        map = addMap(mapNode);
        pathSystem = mapNode->addBehaviour<PathSystem>();
        map->pathSystem = pathSystem;
        pathSystem->mapCS = map;
        pathSystem->map = mapNode;
        map->row = 12;
        map->col = 18;
        map->LMap(12, 18, 0);
        step();  // start() runs
    }

    // A fixture that records the board's screen hooks puts its own Map subclass here.
    virtual Map* addMap(Node* mapNode) { return mapNode->addBehaviour<Map>(); }

    void TearDown() override {
        Save::bind(nullptr);
        setDebugLogSink(previousSink_);
    }

    // Places the tiles and stones of a board drawn as text on their cells (no drop).
    void load(const std::string& text) {
        IntGrid g = boardFromText(text);
        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 18; ++c) {
                int v = g[r][c];
                if (v == -1) continue;
                if (v == 99 || v == 98) {
                    map->AddSpecialItem(v, r, c, 0);
                    map->MAP[0][r][c] = v;
                } else {
                    map->AddKobble(0, v, r, c, 0);
                }
                if (Node* n = map->getKobble(r, c)) {
                    Vector3 at = map->POS[r][c];
                    n->localPosition = Vector3(at.x, at.y, 0);
                }
            }
        }
        map->mapState = MapState::playing;
        map->checking_paire = false;
    }

    // Screen pixel of a cell's centre, through the board's transform.
    Vector3 pixelOf(Vec2 cell) const {
        Vector3 world = map->boardRoot->transformPoint(map->POS[cell.R][cell.C]);
        const float W = 1280, H = 720;
        return Vector3(world.x * H / 320.0f + W / 2, world.y * H / 320.0f + H / 2, 0);
    }

    void touch(Vec2 cell) {
        Vector3 p = pixelOf(cell);
        engine.input().queueTap(p.x, p.y);
        step();
    }

    void step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) engine.step(dt);
    }
    void stepSeconds(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.step(dt);
    }

    // The panels a bare board asks for (the board takes these rules on first use).
    FailPanelRules<>* panels() {
        if (!panels_) {
            auto rules = std::make_unique<FailPanelRules<>>();
            panels_ = rules.get();
            map->setRules(std::move(rules));
        }
        return panels_;
    }

    int cell(int r, int c) const { return map->MAP[0][r][c]; }
    Kobble* tile(int r, int c) const { return map->getKobbleClass(r, c); }

    MemoryPreferenceStore store;
    RecordingAudioOut audio;
    SeededRandom random{1234};
    Engine engine;
    Map* map = nullptr;
    PathSystem* pathSystem = nullptr;

  private:
    DebugLogSink previousSink_;
    FailPanelRules<>* panels_ = nullptr;
};
