// Builders of the levels layer's templates.
#include "levels/level_prefabs.h"

#include "board/map.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "platform/engine.h"

namespace {
// The clock picture's width in interface units; the frame is scaled from it.
constexpr float kClockWidth = 100.0f;

// Over the tiles and their ice on the board, under the selection ring and the pair's line.
constexpr int kClockOrder = 1500;

Image& addPicture(Engine& e, Node* parent, const char* name, const char* picture, Vector3 size) {
    Node* n = e.createNode(name, parent);
    Image& img = n->add<Image>();
    img.picture = picture;
    img.size = size;
    img.sortingLayer = "Item";
    img.sortingOrder = kClockOrder;
    return img;
}
}  // namespace

void registerLevelPrefabs(PrefabRegistry& prefabs) {
    prefabs.add("Prefab/AutoGen", [](Engine& e, Node* parent) {
        Node* root = e.createNode("AutoGen", parent);
        AutoGenController* gen = root->addBehaviour<AutoGenController>();

        Node* frame = e.createNode("ClockCountDown", root);
        frame->add<Image>().colour = Colour::clear();
        // No clock shows before the first one starts.
        frame->localPosition = Vector3(ClockCountDown::kOutOfSight, ClockCountDown::kOutOfSight, 0.0f);
        const Vector3 face(kClockWidth, kClockWidth, 0.0f);
        Image& fill = addPicture(e, frame, "time", "clock_time", face);
        fill.fillMethod = FillMethod::Radial360;
        fill.fillAmount = 0.0f;
        fill.fillClockwise = true;
        addPicture(e, frame, "clock", "clock", face);
        // The hand turns about the clock's centre: its picture stands above its node's origin.
        Node* hand = e.createNode("direction", frame);
        addPicture(e, hand, "hand", "clock_hand", Vector3(kClockWidth * 0.08f, kClockWidth * 0.4f, 0.0f));
        hand->find("hand")->localPosition = Vector3(0.0f, kClockWidth * 0.2f, 0.0f);

        ClockCountDown* clock = frame->addBehaviour<ClockCountDown>();
        clock->position = frame;
        clock->time = frame->find("time");
        clock->clock = frame->find("clock");
        clock->direction = hand;
        clock->map = gen->map;
        gen->clockCountDown = clock;
        return root;
    });
}
