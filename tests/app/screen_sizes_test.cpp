// Every screen on phone-shaped windows at their density: buttons a finger can hit (40 dp in their
// smaller side at least) and texts that can be read (12 dp tall at least).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"
#include "play/play_fixture.h"

namespace {

struct Phone {
    const char* name;
    int width, height;
    float scale;
};

struct Visit {
    const char* scene;
    std::vector<const char*> presses;  // buttons pressed in turn, a second apart, before looking
};

class ScreenSizesTest : public play_test::PlayFixture, public ::testing::WithParamInterface<Phone> {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (const char* key : {"str_tutorial_mission", "str_tutorial_classic", "tutorial"}) store.setInt(key, 1);
        registerScenes(engine, assets);
    }

    // "path: what is wrong" for every button and text of the canvas that is too small.
    void collectSmall(const Node& node, const std::string& path, bool canvas, std::vector<std::string>& out) {
        if (!node.activeSelf() || node.isDestroyed()) return;
        if (node.localScale.x == 0.0f || node.localScale.y == 0.0f) return;
        canvas = canvas || node.has<Canvas>();
        const std::string here = path.empty() ? node.name : path + "/" + node.name;
        if (canvas) {
            const float dpPerUnit = engine.canvasScaler().scale() / engine.screen().scale;
            const Vector3 s = node.lossyScale();
            const Button* b = node.get<Button>();
            const Image* i = node.get<Image>();
            // The touch area: the button's own when it has one, else its picture.
            const bool ownArea = b && (b->hitSize.x != 0.0f || b->hitSize.y != 0.0f);
            if (b && b->interactable && (ownArea || (i && i->enabled))) {
                const Vector3 area = ownArea ? b->hitSize : i->size;
                float side = std::min(std::abs(area.x * s.x), std::abs(area.y * s.y)) * dpPerUnit;
                if (side < 40.0f) out.push_back(here + ": button " + std::to_string(side) + " dp");
            }
            if (const Text* t = node.get<Text>(); t && t->enabled && !t->text.empty() && t->colour.a > 0.0f) {
                float tall = t->fontSize * std::abs(s.y) * dpPerUnit;
                if (tall < 12.0f) out.push_back(here + ": text \"" + t->text + "\" " + std::to_string(tall) + " dp");
            }
        }
        for (const Node* child : node.children()) collectSmall(*child, here, canvas, out);
    }

    FolderResources assets{PAIRVALE_SOURCE_DIR "/assets"};
};

TEST_P(ScreenSizesTest, ButtonsAndTextsAreLargeEnoughOnEveryScreen) {
    const Phone phone = GetParam();
    const Visit visits[] = {
        {"Main", {}},           {"Main", {"btn_Shop"}},   {"Main", {"btnGetDaily"}}, {"Main", {"btn_Setting"}},
        {"Level", {}},          {"LevelSence", {}},       {"LevelSence", {"ItemLevel/Back"}},
        {"GamePlay", {}},       {"GamePlay", {"btn_Setting"}}, {"Help", {}},
    };
    for (const Visit& v : visits) {
        std::string where = std::string(phone.name) + " " + v.scene;
        for (const char* p : v.presses) where += std::string(" > ") + p;
        SCOPED_TRACE(where);
        engine.setScreenSize(phone.width, phone.height);
        engine.setDisplayScale(phone.scale);
        PlayModes::modePlay = 0;
        PlayModes::levelCurrent = PlayModes::currentLevel = 1;
        engine.scenes().load(v.scene);
        stepSeconds(1.5);
        for (const char* p : v.presses) {
            Node* n = engine.find(p);
            ASSERT_TRUE(n && n->get<Button>()) << "no button " << p;
            n->get<Button>()->click();
            stepSeconds(1.0);
        }
        std::vector<std::string> small;
        for (const Node* root : {&engine.sceneRoot(), &engine.persistentRoot()})
            for (const Node* child : root->children()) collectSmall(*child, "", false, small);
        for (const std::string& s : small) ADD_FAILURE() << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest,
                         ::testing::Values(Phone{"landscape2340x1080", 2340, 1080, 2.625f},
                                           Phone{"landscape1280x720", 1280, 720, 2.0f},
                                           Phone{"landscape800x480", 800, 480, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
