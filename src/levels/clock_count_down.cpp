// The generator's clock: counts its run down on scaled time and calls its end action once.
#include "levels/clock_count_down.h"

#include <cmath>

#include "board/map.h"
#include "platform/engine.h"

void ClockCountDown::awake() {
    if (!position) position = &node();
}

Map* ClockCountDown::board() const {
    if (Map* m = map.get()) return m;
    return Map::ins.get();
}

void ClockCountDown::hide() {
    node().localPosition = Vector3(kOutOfSight, kOutOfSight, 0.0f);
}

void ClockCountDown::start(float time_, OptVec2 target, std::function<void(bool)> callback_) {
    totalTime = time_;
    callback = std::move(callback_);
    currentTime = 0.0f;
    place(target);
}

void ClockCountDown::startAt(float currentTime_, float time_, OptVec2 target,
                             std::function<void(bool)> callback_) {
    // The times hold at once: a snapshot written before the end of this frame must keep them.
    totalTime = time_;
    currentTime = currentTime_;
    if (target) pos = *target;
    startRoutine([this, target, cb = std::move(callback_)]() mutable -> Routine {
        co_await EndOfFrame{};
        callback = std::move(cb);
        place(target);
    });
}

void ClockCountDown::place(OptVec2 target) {
    Map* m = board();
    if (!m || !position) return;
    if (target) pos = *target;
    float w = 0.0f;
    if (clock)
        if (Image* img = clock->get<Image>()) w = img->size.x;
    // The clock face is one cell wide, centred on its cell: in the board's own units when it hangs in
    // the world (under the board, which scales it with the tiles), in interface units under a canvas.
    const bool onCanvas = Engine::canvasOf(*position) != nullptr;
    const Node* parent = position->parent();
    const float parentScale = parent ? std::abs(parent->lossyScale().x) : 1.0f;
    float s = 0.0f;
    if (onCanvas) {
        s = m->getUISize();
        if (target) position->localPosition = m->getUIPosition(*target);
    } else {
        const Node* root = m->boardRoot ? m->boardRoot : &m->node();
        s = static_cast<float>(Map::CELL_WIDH) * std::abs(root->lossyScale().x);
        if (target) {
            Vector3 at = root->transformPoint(m->POS[target->R][target->C]);
            position->setPosition(Vector3(at.x, at.y, position->position().z));
        }
    }
    if (Image* frame = position->get<Image>()) frame->size = Vector3(w, w, 0.0f);
    // A zero size would leave nothing to divide by: keep the authored scale then.
    if (w != 0.0f && s != 0.0f && parentScale != 0.0f) {
        const float k = onCanvas ? s / w : s / w / parentScale;
        position->localScale = Vector3(k, k, k);
    }
}

void ClockCountDown::update() {
    if (!callback || !isRunning) return;
    currentTime += engine().deltaTime();
    float fill = totalTime > 0.0f ? currentTime / totalTime : 1.0f;
    if (time)
        if (Image* img = time->get<Image>()) img->fillAmount = fill;
    if (currentTime > totalTime) end();
    // Clockwise, one whole turn over the run.
    if (direction) direction->localRotation = -360.0f * fill;
}

void ClockCountDown::end() {
    if (callback) {
        // The clock has stopped by the time its action runs.
        auto cb = std::move(callback);
        callback = nullptr;
        cb(false);
    }
    hide();
}
