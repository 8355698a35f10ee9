// Growing buttons and texts to the sizes a finger and an eye need.
#include "screens/touch_sizes.h"

#include <algorithm>
#include <cmath>

#include "persistence/string_utils.h"
#include "platform/behaviour.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/text.h"

namespace {

void visit(Node& node, bool canvas, float dpPerUnit) {
    if (node.isDestroyed()) return;
    canvas = canvas || node.has<Canvas>();
    if (canvas) {
        const Vector3 s = node.lossyScale();
        const float kx = std::abs(s.x) * dpPerUnit, ky = std::abs(s.y) * dpPerUnit;
        Image* image = node.get<Image>();
        Button* button = node.get<Button>();
        // A button with a touch area of its own (a page dot) grows that, not its picture.
        Vector3* area = button && (button->hitSize.x != 0.0f || button->hitSize.y != 0.0f) ? &button->hitSize
                        : button && image                                                  ? &image->size
                                                                                           : nullptr;
        if (area && kx > 0.0f && ky > 0.0f) {
            const float side = std::min(area->x * kx, area->y * ky);
            // A little over, so that a button that breathes (the level to play next) never drops under.
            const float k = TouchSizes::kButtonDp * 1.05f / side;
            if (side > 0.0f && side < TouchSizes::kButtonDp) {
                // A long button (a rounded bar, drawn in nine slices) grows only across; a round or
                // square one grows whole, keeping its picture's shape.
                const float longSide = std::max(area->x * kx, area->y * ky);
                if (longSide > 1.5f * side && longSide >= TouchSizes::kButtonDp * 1.05f)
                    (area->x * kx < area->y * ky ? area->x : area->y) *= k;
                else
                    *area = *area * k;
            }
        }
        if (Text* t = node.get<Text>(); t && ky > 0.0f && t->fontSize * ky < TouchSizes::kTextDp)
            t->fontSize = static_cast<int>(std::ceil(TouchSizes::kTextDp * 1.001f / ky));
    }
    for (Node* child : node.children()) visit(*child, canvas, dpPerUnit);
}

// Lists fill themselves when they start (the level bubbles): one more look on the first frame.
class EnlargeOnFirstFrame : public Behaviour {
  public:
    void update() override {
        if (done_) return;
        done_ = true;
        TouchSizes::enlarge(engine(), engine().sceneRoot());
    }

  private:
    bool done_ = false;
};

}  // namespace

void TouchSizes::enlarge(Engine& engine, Node& root) {
    const float dpPerUnit = engine.canvasScaler().scale() / engine.screen().scale;
    // A desktop window at one pixel a dp has room to spare; only a dense or small screen needs this.
    // An upright window shows the landscape screens fitted into its width, as they are: grown there
    // they would run into each other.
    const Screen& screen = engine.screen();
    if (dpPerUnit >= 1.0f || screen.height > screen.width) return;
    visit(root, false, dpPerUnit);
}

void TouchSizes::registerFor(Engine& engine) {
    for (const std::string& scene :
         {StringUtils::scene_main, StringUtils::scene_level_mission, StringUtils::scene_level,
          StringUtils::scene_play_off, StringUtils::scene_play_tutorial, StringUtils::scene_online_menu,
          StringUtils::scene_play_on})
        engine.scenes().addExtension(scene, [](Engine& e, Node& root) {
            enlarge(e, root);
            e.createNode("TouchSizes", &root)->addBehaviour<EnlargeOnFirstFrame>();
        });
}
