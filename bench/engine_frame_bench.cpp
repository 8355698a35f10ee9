// The cost of one headless frame with a full board's worth of nodes, routines and tweens.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"

namespace {

struct Ticker : Behaviour {
    float t = 0.0f;
    void update() override { t += engine().deltaTime(); }
};

// 160 tiles with a plate and a picture each, an animator and a behaviour; a routine and a
// gliding tween per tile; a canvas with 20 buttons under a touch every frame.
void fillBoard(Engine& engine) {
    Node* board = engine.createNode("Map");
    for (int i = 0; i < 160; ++i) {
        Node* tile = board->addChild("kobble_clone_" + std::to_string(i));
        tile->localPosition = {static_cast<float>(i % 16) * 20.0f, static_cast<float>(i / 16) * 24.0f, 0.0f};
        tile->add<Sprite>().picture = std::to_string(i % 40) + "a";
        tile->addChild("backDefault")->add<Sprite>();
        Animator& a = tile->add<Animator>();
        a.addClip({"Hint", 0.5f, true,
                   [](Node& n, float t) { n.localScale = Vector3::one() * (1.0f + 0.1f * t); }});
        a.play("Hint");
        tile->addBehaviour<Ticker>();
        engine.start(tile, [tile]() -> Routine {
            while (true) {
                co_await Wait{0.01f};
                tile->localRotation += 1.0f;
            }
        });
        engine.tweens().move(tile, tile->position() + Vector3{0, -24, 0}, 1e6f);
    }
    Node* canvas = engine.createNode("Canvas");
    canvas->add<Canvas>();
    for (int i = 0; i < 20; ++i) {
        Node* b = canvas->addChild("btn_" + std::to_string(i));
        b->localPosition = {-600.0f + 60.0f * static_cast<float>(i), 300.0f, 0.0f};
        b->add<Button>().hitSize = {50, 50};
    }
}

void BM_HeadlessFrame(benchmark::State& state) {
    Engine engine;
    engine.setLogSink(nullptr);
    fillBoard(engine);
    engine.step(1.0 / 60);
    for (auto _ : state) {
        engine.input().queueTap(640, 360);
        engine.step(1.0 / 60);
    }
    state.SetLabel("160 tiles, 160 routines, 160 tweens, 20 buttons");
}
BENCHMARK(BM_HeadlessFrame);

void BM_FindByName(benchmark::State& state) {
    Engine engine;
    fillBoard(engine);
    for (auto _ : state) benchmark::DoNotOptimize(engine.find("btn_19"));
}
BENCHMARK(BM_FindByName);

}  // namespace
