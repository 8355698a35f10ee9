// Moving the menus' edge items out to the safe edges of a wide window.
#include "screens/edge_anchors.h"

#include "persistence/string_utils.h"
#include "platform/canvas.h"
#include "platform/safe_frame.h"

void EdgeAnchors::anchor(Engine& engine, Node& root) {
    const Screen& screen = engine.screen();
    // An upright window shows the landscape screens as drawn, fitted into its width.
    if (screen.height > screen.width) return;
    const float spare = SafeFrame::of(screen).area.width - CanvasScaler::kReferenceWidth;
    if (spare <= 0.0f) return;
    for (Node* top : root.children()) {
        if (!top->has<Canvas>()) continue;
        auto shift = [spare](Node& n, float x) {
            if (x <= -kEdgeX) n.localPosition.x -= spare / 2.0f;
            if (x >= kEdgeX) n.localPosition.x += spare / 2.0f;
        };
        for (Node* item : top->children()) {
            const float x = item->localPosition.x;
            if (x <= -kEdgeX || x >= kEdgeX) {
                shift(*item, x);
                continue;
            }
            // A group in the middle may hold an edge item of its own (the gift button and its clock).
            if (item->localScale.x != 1.0f) continue;
            for (Node* inner : item->children()) shift(*inner, x + inner->localPosition.x);
        }
    }
}

void EdgeAnchors::registerFor(Engine& engine) {
    for (const std::string& scene : {StringUtils::scene_main, StringUtils::scene_level_mission,
                                     StringUtils::scene_level, StringUtils::scene_online_menu})
        engine.scenes().addExtension(scene, [](Engine& e, Node& root) { anchor(e, root); });
}
