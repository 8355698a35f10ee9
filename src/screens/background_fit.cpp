// Background fitting. A sprite's size is its picture's size in world units before the node's scale.
#include "screens/background_fit.h"

#include <algorithm>
#include <string>

#include "platform/engine.h"

void BGScaler::start() {
    const Sprite* s = node().get<Sprite>();
    if (!s || s->size.x <= 0.0f || s->size.y <= 0.0f) return;
    const Camera& cam = engine().camera();
    const Screen& screen = engine().screen();
    // The orthographic size is half the view's height: 160 gives a view 320 units tall.
    const float viewH = 2.0f * cam.orthographicSize;
    const float viewW = viewH * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // Each axis gets its own factor, so the picture's proportions may change; z keeps its scale.
    node().localScale.x = viewW / s->size.x;
    node().localScale.y = viewH / s->size.y;
}

void BackgroundController::start() {
    Sprite* s = node().get<Sprite>();
    if (!s) return;
    if (isGame) s->picture = "Bg/" + std::to_string(engine().random().range(1, kBackgroundCount + 1));
    if (s->size.x <= 0.0f || s->size.y <= 0.0f) return;
    const Camera& cam = engine().camera();
    const float viewH = 2.0f * cam.orthographicSize;
    // The larger ratio makes both sides reach the view. For a 480 x 320 view and a 400 x 400
    // picture the ratios are 1.2 and 0.8; 1.2 gives 480 x 480, and the extra height falls outside.
    const float k = std::max(viewH * cam.aspect() / s->size.x, viewH / s->size.y);
    node().localScale = Vector3(k, k, 1.0f);
}
