// A calm stand-in for the main menu until the real one lands: a sky gradient, drifting soft circles
// and a rounded panel with the game's name.
#pragma once

#include <cmath>

#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

namespace placeholder {
// Bobs a node gently around where it was placed.
class Drift : public Behaviour {
  public:
    Drift(float amplitude, float period, float phase)
        : amplitude_(amplitude), period_(period), phase_(phase) {}
    void start() override { home_ = node().localPosition; }
    void update() override {
        float t = static_cast<float>(engine().time()) / period_ + phase_;
        node().localPosition = home_ + Vector3(0.0f, amplitude_ * std::sin(t * 6.2831853f));
    }

  private:
    float amplitude_, period_, phase_;
    Vector3 home_;
};

inline Node* image(Engine& e, Node* parent, const char* name, const char* picture, Vector3 at, Vector3 size,
                   Colour colour) {
    Node* n = e.createNode(name, parent);
    n->localPosition = at;
    Image& i = n->add<Image>();
    i.picture = picture;
    i.size = size;
    i.colour = colour;
    return n;
}
}  // namespace placeholder

inline void buildPlaceholderMain(Engine& e, Node& root) {
    using placeholder::image;
    Node* canvas = e.createNode("Canvas", &root);
    canvas->add<Canvas>();
    // The sky across the middle and its end colours above and below, all far wider and taller than
    // any window so that no edge ever shows.
    image(e, canvas, "SkyTop", "", {0.0f, 450.0f + 3000.0f}, {6000.0f, 6000.0f},
          Colour::fromBytes(236, 246, 245));
    image(e, canvas, "Sky", "builtin/sky", {}, {6000.0f, 900.0f}, Colour::white());
    image(e, canvas, "SkyBottom", "", {0.0f, -450.0f - 3000.0f}, {6000.0f, 6000.0f},
          Colour::fromBytes(176, 214, 210));

    struct Bubble {
        float x, y, size, alpha, period;
    };
    const Bubble bubbles[] = {{-470, 190, 220, 0.30f, 9.0f},  {520, 230, 160, 0.26f, 11.0f},
                              {-560, -240, 140, 0.22f, 8.0f}, {430, -210, 260, 0.20f, 12.0f},
                              {-130, -300, 90, 0.28f, 7.0f},  {180, 300, 70, 0.30f, 6.0f}};
    int k = 0;
    for (const Bubble& b : bubbles) {
        Node* n = image(e, canvas, "Bubble", "builtin/circle", {b.x, b.y}, {b.size, b.size},
                        Colour(1.0f, 1.0f, 1.0f, b.alpha));
        n->addBehaviour<placeholder::Drift>(12.0f, b.period, 0.17f * k++);
    }

    Node* panel = image(e, canvas, "Panel", "builtin/panel", {0.0f, 10.0f}, {600.0f, 260.0f},
                        Colour::fromBytes(250, 252, 252));
    Node* title = e.createNode("Title", panel);
    title->localPosition = {0.0f, 30.0f};
    Text& t = title->add<Text>();
    t.text = "Pairvale";
    t.fontSize = 96;
    t.colour = Colour::fromBytes(46, 84, 96);

    // A row of tile-coloured dots under the name, a hint of the pairs to come.
    const Colour dots[] = {Colour::fromBytes(242, 166, 140), Colour::fromBytes(246, 206, 120),
                           Colour::fromBytes(150, 204, 160), Colour::fromBytes(132, 186, 222),
                           Colour::fromBytes(186, 160, 214)};
    for (int i = 0; i < 5; ++i) {
        image(e, panel, "Dot", "builtin/circle", {(i - 2) * 44.0f, -62.0f}, {26.0f, 26.0f}, dots[i]);
    }

    // Until the menus land: one button into the newest mission level the player has unlocked.
    Node* play = image(e, canvas, "btn_Play", "button", {0.0f, -220.0f}, {260.0f, 84.0f}, Colour::white());
    play->add<Button>().addListener([&e] {
        PlayModes::modePlay = 0;
        PlayModes::levelCurrent = Save::getUnlockLevel();
        e.scenes().load("GamePlay");
    });
    Node* label = e.createNode("label", play);
    Text& l = label->add<Text>();
    l.text = "Play";
    l.fontSize = 40;
    l.colour = Colour::white();
}
