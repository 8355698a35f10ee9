// The tutorial scene "Help" loaded headless on the shipped tutorial board, with a stand-in "Main",
// touched through pixels as a player's finger would.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "play/game_play_fixture.h"
#include "play/level_bot.h"
#include "screens/tutorial.h"
#include "screens/tutorial_scene.h"
#include "support/program_paths.h"

namespace tutorial_test {

inline std::string shippedTutorialBoard() {
    std::ifstream in(std::string(sourceTree()) + "/assets/Level/Misson/level9001.json");
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class TutorialFixture : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // A new player: no guidance finished anywhere.
        store.setInt("str_tutorial_mission", 0);
        store.setInt("str_tutorial_classic", 0);
        // Each play's folder ships the board, read by the play chosen last on the menu.
        for (const char* folder : {"Misson", "Classic", "Major"})
            putLevel(folder, 9001, shippedTutorialBoard());
        registerTutorialScene(engine, levels);
        engine.scenes().registerScene("Main", [](Engine& e, Node& root) { e.createNode("MainMenu", &root); });
        engine.scenes().backgroundLoadFrames = 3;
    }

    // Loads "Help" and lets the scripted board drop into place.
    void openTutorial() {
        engine.scenes().load(kTutorialSceneName);
        step();
        bindMap();
        tutorial = Tutorial::instance.get();
        stepSeconds(1.5);
    }

    void tapPixel(Vector3 p) {
        engine.input().queueTap(p.x, p.y);
        step();
    }
    void tapCell(Vec2 cell) { tapPixel(LevelBot::pixelOf(*map, cell, 1280, 720)); }
    // A tap in the middle of a node, world or interface.
    void tapNode(const Node* n) { tapPixel(engine.spaceToScreenOf(*n, n->position())); }
    void pressFinger() { tapNode(tutorial->finger); }
    // The pair timeline runs its course between touches.
    void settle() { stepSeconds(0.3); }

    Node* find(const char* name) const { return engine.find(name); }
    bool selected() const { return map->POS1.has_value(); }

    Tutorial* tutorial = nullptr;
};

}  // namespace tutorial_test
