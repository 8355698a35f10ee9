// The "GamePlay" screen loaded headless from small level files held in memory, stepped by hand.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/key_table.h"
#include "platform/resources.h"
#include "play/ads_gate.h"
#include "play/map_play.h"
#include "play/play_scene.h"
#include "play/play_seams.h"
#include "play/recover_price.h"
#include "play/result_bar.h"
#include "play/time_bar.h"
#include "play_fixture.h"
#include "support/recording_ads_gate.h"

namespace play_test {

// One tile of a level file: cell and picture id.
struct Tile {
    int r, c, id;
};

// A one-board level whose only tiles are the given ones (placed by the file), with its times.

inline std::string levelJson(const std::vector<Tile>& tiles, float timeDead = 100.0f) {
    using nlohmann::json;
    json rows = json::array();
    for (int r = 0; r < 12; ++r) {
        json values = json::array();
        for (int c = 0; c < 18; ++c) {
            bool used = false;
            for (const Tile& t : tiles) used = used || (t.r == r && t.c == c);
            values.push_back(used ? 1 : 0);
        }
        rows.push_back({{"shape_row", values}});
    }
    json fixed = json::array();
    for (const Tile& t : tiles) fixed.push_back({{"row", t.r}, {"col", t.c}, {"id", t.id}});
    json board = {{"shape", rows}, {"kobble_fixed", fixed}};
    json root = {{"time_dead", timeDead},
                 {"time_star_1", 10},
                 {"time_star_2", 20},
                 {"time_star_3", 30},
                 {"list_map", json::array({board})}};
    return root.dump();
}

// The same level text with a reward list: entries {type, number, probability for every star count}.
inline std::string withRewards(const std::string& level, const std::vector<std::array<int, 3>>& rewards) {
    nlohmann::json root = nlohmann::json::parse(level);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : rewards)
        list.push_back({{"type", r[0]},
                        {"number", r[1]},
                        {"probability0", r[2]},
                        {"probability1", r[2]},
                        {"probability2", r[2]},
                        {"probability3", r[2]}});
    root["reward"] = list;
    return root.dump();
}

// One pair side by side: a single touch of both clears the board.
inline std::string onePairLevel(float timeDead = 100.0f) {
    return levelJson({{1, 1, 0}, {1, 2, 0}}, timeDead);
}

class GamePlayFixture : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        adsGate = {};
        AdsGate::install(&adsGate);
        calls.ratingPanelTo = [this] { ++ratingOpened; };
        // Guidance finished: every cell takes touches and the item buttons show.
        store.setInt("str_tutorial_mission", 1);
        store.setInt("str_tutorial_classic", 1);
        engine.setScreenSize(1280, 720);
        engine.setRandom(random);
        registerPlayScene(engine, levels);
        // The shop and the real pause panel belong to the screens layer; these tests need only
        // hidden stand-ins showing where the board opens them.
        engine.scenes().addExtension(kPlaySceneName, [this](Engine& e, Node& root) {
            Node* canvas = root.find("Canvas");
            Node* mapNode = root.find("Map");
            if (!canvas || !mapNode) return;
            Map* m = mapNode->getBehaviour<Map>();
            Node* shop = e.createNode("pn_Shop", canvas);
            e.createNode("tgl_Coin", shop)->add<Toggle>();
            shop->setActive(false);
            MapPlay* play = m ? MapPlay::of(*m) : nullptr;
            if (play) play->pn_Shop = shop;
            if (!standInPause) return;
            Node* setting = e.createNode("pn_Setting", canvas);
            setting->setActive(false);
            if (play) play->pn_Setting = setting;
        });
    }

    void TearDown() override {
        if (AdsGate::isInstalled(&adsGate)) AdsGate::install(nullptr);
        PlayFixture::TearDown();
    }

    void putLevel(const std::string& folder, int n, std::string text) {
        levels.put("Level/" + folder + "/level" + std::to_string(n) + ".json", std::move(text));
    }

    // Loads the play screen and lets its filling drop finish.
    void open() {
        engine.scenes().load(kPlaySceneName);
        step();
        bindMap();
        stepSeconds(1.5);
    }
    void bindMap() {
        map = Map::ins.get();
        play = map ? MapPlay::of(*map) : nullptr;
    }
    // After a reload asked by a button: the new screen replaces the old one at the end of the frame.
    void reopen() {
        step();
        bindMap();
        stepSeconds(1.5);
    }

    // Removes the pair of tiles at the two cells, then lets the pair timeline run.
    void pair(Vec2 a, Vec2 b) {
        map->Select(a);
        map->Select(b);
        stepSeconds(1.0);
    }

    // A real touch in the middle of a node, as a player's finger lands.
    void tapNode(const char* path) {
        Node* n = engine.sceneRoot().find(path);
        ASSERT_NE(n, nullptr) << path;
        Vector3 p = engine.spaceToScreenOf(*n, n->position());
        engine.input().queueTap(p.x, p.y);
        step();
    }

    Node* panel(const char* name) const { return engine.sceneRoot().find(std::string("Canvas/") + name); }
    bool shown(const char* name) const {
        Node* p = panel(name);
        return p && p->activeSelf();
    }
    int stored(const char* key, int absent = 0) const { return store.getInt(key, absent); }

    MemoryResources levels;
    SeededRandom random{77};
    bool standInPause = true;  // off where the real pause panel is installed
    Map* map = nullptr;
    MapPlay* play = nullptr;  // the board's play rules
    int ratingOpened = 0;
    // The advertising behind the play screen: every gate passes at once; no video unless a test pays.
    support::RecordingAdsGate adsGate;
};

}  // namespace play_test
