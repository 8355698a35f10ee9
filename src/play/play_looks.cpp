// Pulse, WandArmedLook and the counter's icon.
#include "play/play_looks.h"

#include <cmath>

#include "board/board_feel.h"
#include "board/map.h"
#include "platform/engine.h"
#include "play/map_play.h"
#include "play/result_bar.h"

namespace {
// Animates a breathing glow and the armed wand button, and supplies the counter's icon and the
// time bonus popup. The wand look switches on a glow child that carries its own Pulse, so the two
// scale different nodes.
constexpr float kTwoPi = 6.2831853f;
}

void Pulse::update() {
    // Unscaled time keeps the breath going while game time is slowed or stopped.
    age_ += engine().unscaledDeltaTime();
    // 0 at rest, 1 at the top of a breath.
    float b = 0.5f - 0.5f * std::cos(age_ / period * kTwoPi);
    // With the defaults, scale 1 and opacity 0.65 rise to 1.12 and 1 at 0.45 s.
    float k = 1.0f + grow * b;
    node().localScale = Vector3(k, k, 1.0f);
    float alpha = 1.0f - fade * (1.0f - b);
    if (Sprite* s = node().get<Sprite>()) s->colour.a = alpha;
    if (Image* i = node().get<Image>()) i->colour.a = alpha;
}

void WandArmedLook::update() {
    const bool armed = map && map->isMagicWandMap;
    // Writes only on a change; armed_ starts false, matching the glow that addWandArmedLook hides.
    if (armed != armed_) {
        armed_ = armed;
        if (glow) glow->setActive(armed);
        const float s = armed ? kPressedScale : 1.0f;
        node().localScale = Vector3(s, s, 1.0f);
    }
}

WandArmedLook* addWandArmedLook(Node& button, Map* map) {
    Engine& e = button.engine();
    Node* glow = e.createNode("armed_glow", &button);
    Image& i = glow->add<Image>();
    i.picture = "select_ring";
    i.size = Vector3(112.0f, 112.0f, 0.0f);
    glow->addBehaviour<Pulse>();
    glow->setActive(false);
    WandArmedLook* look = button.addBehaviour<WandArmedLook>();
    look->map = map;
    look->glow = glow;
    return look;
}

const char* reshuffleCounterIcon(PlayMode modePlay) {
    return modePlay == PlayMode::classic ? "icon_heart" : "icon_autoshuffle";
}

void popTimeBonus(Map& map, int bonus) {
    if (bonus <= 0) return;
    // Used when the result bar or its time text is missing.
    Vector3 at(0.0f, 60.0f, 0.0f);
    const MapPlay* play = MapPlay::of(map);
    if (play && play->resultBar && play->resultBar->txtTime) at = play->resultBar->txtTime->position();
    board_feel::popScoreOnCanvas(map.engine(), at + Vector3(120.0f, 0.0f, 0.0f), bonus);
}
