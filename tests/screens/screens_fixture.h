// The play screen and a bare menu, both carrying the popups, on a headless engine with hand-set clocks.
#pragma once

#include <string>
#include <vector>

#include "../play/game_play_fixture.h"
#include "platform/game_services.h"
#include "platform/url_opener.h"
#include "screens/popup_screens.h"
#include "screens/toast.h"

namespace screens_test {

// Always the same draw, so a test can pick the gift's outcome.
class FixedRandom : public Random {
  public:
    int value = 1;
    int range(int lo, int hi) override { return value < lo ? lo : (value >= hi ? hi - 1 : value); }
    float range(float lo, float) override { return lo; }
};

class ScreensFixture : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // The menu's own builder is another screen's; a canvas is all the popups need of it.
        engine.scenes().registerScene(
            "Main", [](Engine& e, Node& root) { e.createNode("Canvas", &root)->add<Canvas>(); });
        registerPopupScreens(engine);
        calls.leavePopupsToScreens();
        GameServices::urlOpener = &urls;
    }

    void openMain() {
        engine.scenes().load("Main");
        step(2);
    }
    Node* find(const std::string& path) const { return engine.sceneRoot().find(path); }
    bool active(const std::string& path) const {
        Node* n = find(path);
        return n && n->activeInHierarchy();
    }
    static std::string textOf(const Node* n) {
        const Text* t = n ? n->get<Text>() : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    // The toasts floating now, in the order they were made.
    std::vector<Toast*> floatingToasts() const {
        std::vector<Toast*> out;
        Node* box = find("Canvas/ToastPool");
        if (!box) return out;
        for (Node* c : box->children())
            if (Toast* t = c->getBehaviour<Toast>(); t && c->activeSelf()) out.push_back(t);
        return out;
    }

    RecordingUrlOpener urls;
};

}  // namespace screens_test
