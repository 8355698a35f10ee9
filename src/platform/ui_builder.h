// Small builders for interface nodes in the game's one look: ink, panels, buttons, texts.
//
// Every screen builds its widgets through these so that panels and buttons look alike everywhere.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine.h"

namespace ui_look {
// Text on panels and light backgrounds.
inline constexpr Colour kInk = Colour::fromBytes(60, 64, 82);
inline constexpr Colour kPanel = Colour::fromBytes(250, 247, 240);
// The button picture carries its own colour; white leaves it as drawn, the other tint softens it
// for a secondary choice ("No thanks" beside "Buy").
inline constexpr Colour kButton = Colour::white();
inline constexpr Colour kButtonAlt = Colour::fromBytes(214, 226, 222);
inline constexpr Colour kMuted = Colour::fromBytes(150, 154, 168);
// A soft see-through plate that keeps text readable over any background.
inline constexpr Colour kPlate = Colour::fromBytes(250, 247, 240, 209);
}  // namespace ui_look

struct UiBuilder {
    Engine& e;

    Node* node(const char* name, Node* parent, Vector3 at) {
        Node* n = e.createNode(name, parent);
        n->localPosition = at;
        return n;
    }
    Node* image(const char* name, Node* parent, const char* picture, Vector3 at, Vector3 size,
                Colour colour = Colour::white()) {
        Node* n = node(name, parent, at);
        Image& i = n->add<Image>();
        i.picture = picture;
        i.size = size;
        i.colour = colour;
        return n;
    }
    Node* text(const char* name, Node* parent, const std::string& content, Vector3 at, int size = 32,
               Colour colour = ui_look::kInk) {
        Node* n = node(name, parent, at);
        Text& t = n->add<Text>();
        t.text = content;
        t.fontSize = size;
        t.colour = colour;
        return n;
    }
    Node* button(const char* name, Node* parent, const std::string& label, Vector3 at,
                 std::function<void()> fn, Vector3 size = {220.0f, 72.0f, 0.0f},
                 Colour colour = ui_look::kButton) {
        Node* n = image(name, parent, "button", at, size, colour);
        Button& b = n->add<Button>();
        if (fn) b.addListener(std::move(fn));
        if (!label.empty()) text("label", n, label, {}, 28, Colour::white());
        return n;
    }
    Node* iconButton(const char* name, Node* parent, const char* icon, Vector3 at, std::function<void()> fn,
                     float side = 88.0f) {
        Node* n = button(name, parent, "", at, std::move(fn), {side, side, 0.0f});
        image("icon", n, icon, {}, {side * 0.68f, side * 0.68f, 0.0f});
        return n;
    }
    // A screen's world backdrop "Background": the picture filling the camera's view, behind all else.
    Node* backdrop(Node& root, const std::string& picture) {
        Node* n = node("Background", &root, {0.0f, 0.0f, 10.0f});
        Sprite& s = n->add<Sprite>();
        s.picture = picture;
        // The backgrounds are 16:9 pictures: covering the view keeps their shape (round bubbles stay
        // round) in a window of any shape, the overflow cut at two edges.
        const float viewW = 320.0f * e.camera().aspect(), pictureAspect = 16.0f / 9.0f;
        s.size = viewW > 320.0f * pictureAspect ? Vector3(viewW, viewW / pictureAspect, 0.0f)
                                                : Vector3(320.0f * pictureAspect, 320.0f, 0.0f);
        s.sortingOrder = -100;
        return n;
    }
    // A covering panel, hidden at start; its title sits near the top. It catches touches so that
    // nothing under it reacts.
    Node* panel(const char* name, Node* parent, const std::string& title,
                Vector3 size = {640.0f, 440.0f, 0.0f}) {
        Node* n = image(name, parent, "panel", {}, size, ui_look::kPanel);
        n->get<Image>()->raycastTarget = true;
        text("title", n, title, {0.0f, size.y / 2 - 50.0f, 0.0f}, 44);
        n->setActive(false);
        return n;
    }
};
