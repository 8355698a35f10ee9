// Every screen on phone-shaped windows at their density: buttons a finger can hit (40 dp in their
// smaller side at least) and texts that can be read (12 dp tall at least), every button inside the
// safe area, and the menus' edge buttons on its edges.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/text.h"
#include "play/play_fixture.h"
#include "support/program_paths.h"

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
        for (const char* key : {"str_tutorial_mission", "str_tutorial_classic", "tutorial"})
            store.setInt(key, 1);
        registerScenes(engine, assets);
        calls.leavePopupsToScreens();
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
                if (tall < 12.0f)
                    out.push_back(here + ": text \"" + t->text + "\" " + std::to_string(tall) + " dp");
            }
        }
        for (const Node* child : node.children()) collectSmall(*child, here, canvas, out);
    }

    static std::string describe(const Visit& v) {
        std::string where = v.scene;
        for (const char* p : v.presses) where += std::string(" > ") + p;
        return where;
    }

    // The scene on a window of the phone's shape, its safe area cut by `inset` (left, top, right,
    // bottom pixels), after the presses.
    void open(const Phone& phone, const Visit& v, std::array<int, 4> inset) {
        engine.setScreenSize(phone.width, phone.height);
        engine.setSafeArea({static_cast<float>(inset[0]), static_cast<float>(inset[3]),
                            static_cast<float>(phone.width - inset[0] - inset[2]),
                            static_cast<float>(phone.height - inset[1] - inset[3])});
        engine.setDisplayScale(phone.scale);
        PlayModes::modePlay = PlayMode::mission;
        PlayModes::levelCurrent = PlayModes::currentLevel = 1;
        engine.scenes().load(v.scene);
        stepSeconds(1.5);
        for (const char* p : v.presses) {
            Node* n = engine.find(p);
            ASSERT_TRUE(n && n->get<Button>()) << "no button " << p;
            n->get<Button>()->click();
            stepSeconds(1.0);
        }
    }

    // A canvas node's drawn rectangle in pixels: left, bottom, right, top.
    std::array<float, 4> pixelRect(const Node& n, Vector3 size) const {
        const CanvasScaler canvas = engine.canvasScaler();
        const Vector3 c = canvas.canvasToScreen(n.position());
        const Vector3 s = n.lossyScale();
        const float w = std::abs(size.x * s.x) * canvas.scale() / 2,
                    h = std::abs(size.y * s.y) * canvas.scale() / 2;
        return {c.x - w, c.y - h, c.x + w, c.y + h};
    }

    // "path: where" for every pressable button of a canvas reaching outside the safe area.
    void collectOutside(const Node& node, const std::string& path, bool canvas,
                        std::vector<std::string>& out) {
        if (!node.activeSelf() || node.isDestroyed()) return;
        if (node.localScale.x == 0.0f || node.localScale.y == 0.0f) return;
        canvas = canvas || node.has<Canvas>();
        const std::string here = path.empty() ? node.name : path + "/" + node.name;
        const Button* b = node.get<Button>();
        const Image* i = node.get<Image>();
        // A swiped list's content runs past the view's edges as it moves under the finger, and what
        // waits off screen (a closed bar far below) is out of play: only what stands on screen counts.
        if (node.name == "ScrollView") return;
        if (canvas && b && b->interactable && i && i->enabled) {
            const Rect& safe = engine.screen().safeArea;
            auto r = pixelRect(node, i->size);
            const bool onScreen =
                r[2] > 0 && r[0] < engine.screen().width && r[3] > 0 && r[1] < engine.screen().height;
            if (onScreen && (r[0] < safe.x - 0.5f || r[1] < safe.y - 0.5f ||
                             r[2] > safe.x + safe.width + 0.5f || r[3] > safe.y + safe.height + 0.5f))
                out.push_back(here + ": " + std::to_string(r[0]) + "," + std::to_string(r[1]) + " to " +
                              std::to_string(r[2]) + "," + std::to_string(r[3]));
        }
        for (const Node* child : node.children()) collectOutside(*child, here, canvas, out);
    }

    FolderResources assets{std::string(sourceTree()) + "/assets"};
};

const Visit kVisits[] = {
    {"Main", {}},
    {"Main", {"btn_Shop"}},
    {"Main", {"btnGetDaily"}},
    {"Main", {"btn_Setting"}},
    {"Level", {}},
    {"LevelSence", {}},
    {"LevelSence", {"ItemLevel/Back"}},
    {"GamePlay", {}},
    {"GamePlay", {"btn_Setting"}},
    {"Help", {}},
};

TEST_P(ScreenSizesTest, ButtonsAndTextsAreLargeEnoughOnEveryScreen) {
    const Phone phone = GetParam();
    for (const Visit& v : kVisits) {
        SCOPED_TRACE(std::string(phone.name) + " " + describe(v));
        open(phone, v, {});
        std::vector<std::string> small;
        for (const Node* root : {&engine.sceneRoot(), &engine.persistentRoot()})
            for (const Node* child : root->children()) collectSmall(*child, "", false, small);
        for (const std::string& s : small) ADD_FAILURE() << s;
    }
}

TEST_P(ScreenSizesTest, EveryScreenKeepsItsButtonsInsideTheSafeAreaAndTheMenusOnItsEdges) {
    const Phone phone = GetParam();
    // A notch on the left, rounded corners at the right and a bar at the bottom.
    const std::array<int, 4> inset{phone.width / 18, 0, phone.width / 24, phone.height / 22};
    for (const Visit& v : kVisits) {
        SCOPED_TRACE(std::string(phone.name) + " " + describe(v));
        open(phone, v, inset);
        std::vector<std::string> outside;
        for (const Node* root : {&engine.sceneRoot(), &engine.persistentRoot()})
            for (const Node* child : root->children()) collectOutside(*child, "", false, outside);
        for (const std::string& s : outside) ADD_FAILURE() << s << " outside the safe area";
    }
    // The menu's left column and coin counter, the lists' home buttons: on the safe edges, a small
    // margin in, however wide the window.
    const struct {
        const char* scene;
        const char* button;
        bool left;
    } edges[] = {{"Main", "btn_Shop", true},
                 {"Main", "btn_Setting", true},
                 {"Main", "PlayerCoin", false},
                 {"Level", "btn_Home", true},
                 {"LevelSence", "btn_Home", true}};
    const Rect& safe = engine.screen().safeArea;
    for (const auto& e : edges) {
        SCOPED_TRACE(std::string(phone.name) + " " + e.scene + " " + e.button);
        open(phone, {e.scene, {}}, inset);
        Node* n = engine.find(e.button);
        ASSERT_TRUE(n && n->get<Image>());
        auto r = pixelRect(*n, n->get<Image>()->size);
        const float gap = e.left ? r[0] - safe.x : safe.x + safe.width - r[2];
        EXPECT_GE(gap, 0.0f);
        EXPECT_LE(gap / phone.scale, 72.0f) << "dp from the safe edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest,
                         ::testing::Values(Phone{"landscape2340x1080", 2340, 1080, 2.625f},
                                           Phone{"landscape1280x720", 1280, 720, 2.0f},
                                           Phone{"landscape800x480", 800, 480, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
