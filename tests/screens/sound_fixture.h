// Headless scenes with the sound screens installed, a recording sound output and a memory store.
#pragma once

#include <string>
#include <vector>

#include "platform/recording_audio_out.h"
#include "play/game_play_fixture.h"
#include "screens/play_off_ui.h"
#include "screens/sound_screens.h"
#include "screens/sound_system.h"

namespace sound_test {

using AudioKind = AudioRequest::Kind;

class SoundFixture : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        standInPause = false;
        engine.setAudio(&audio);
        // A bare menu with its canvas, as the menu scene has.
        engine.scenes().registerScene(
            "Main", [](Engine& e, Node& root) { e.createNode("Canvas", &root)->add<Canvas>(); });
        engine.scenes().registerScene("Level", [](Engine&, Node&) {});
        registerSoundScreens(engine);
    }

    void TearDown() override {
        // The scene's channels point at `audio`, which goes before the engine does.
        for (Node* c : std::vector<Node*>(engine.sceneRoot().children())) c->destroy();
        step();
        engine.setAudio(nullptr);
        GamePlayFixture::TearDown();
    }

    void openMain() {
        engine.scenes().load("Main");
        step();
    }

    int count(AudioKind kind) const {
        int n = 0;
        for (const auto& r : audio.requests()) n += r.kind == kind;
        return n;
    }
    void click(const std::string& path) {
        Node* n = engine.sceneRoot().find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_NE(n->get<Button>(), nullptr) << path;
        n->get<Button>()->click();
    }
    Node* at(const std::string& path) const { return engine.sceneRoot().find(path); }

    RecordingAudioOut audio;
};

}  // namespace sound_test
