// The spawner.
#include "screens/spawn_machine.h"

#include "platform/engine.h"

// Waits a random interval, then places a copy of the prefab where the source node stands and
// pushes it upwards.
void SpawnMachine::update() {
    Random& rnd = engine().random();
    // Without this first draw, the initial -1 would trigger a spawn on the very first frame.
    if (last_time < 0.0f) last_time = rnd.range(time_min, time_max);
    curTime += engine().deltaTime();
    if (curTime > last_time) {
        curTime = 0.0f;
        last_time = rnd.range(time_min, time_max);
        spawn();
    }
}

Node* SpawnMachine::spawn() {
    Node* source = element.get();
    if (!source || elementPrefab.empty()) return nullptr;
    Node* copy = engine().instantiate(elementPrefab, source->parent());
    if (!copy) return nullptr;
    copy->setActive(true);
    copy->localScale = Vector3::one();
    copy->localPosition = source->localPosition;
    Random& rnd = engine().random();
    if (Body* body = copy->get<Body>()) {
        // Sideways push uses force_min in both directions: by default -10000 to 10000.
        body->addForce(Vector3(rnd.range(-force_min, force_min), rnd.range(force_min, force_max), 0.0f));
    }
    return copy;
}
