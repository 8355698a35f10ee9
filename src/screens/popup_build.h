// The builder of popups: a dimming cover over the whole canvas with the panel inside it.
#pragma once

#include "platform/engine.h"
#include "platform/ui_builder.h"

template <class T>
T* buildPopup(UiBuilder& ui, Node* canvas, const char* coverName, const char* panelName,
              const std::string& title, float width, float height) {
    // Far larger than any window so no edge shows; it catches touches meant for what is behind.
    Node* cover =
        ui.image(coverName, canvas, "", {}, {6000.0f, 6000.0f, 0.0f}, Colour(0.12f, 0.14f, 0.18f, 0.45f));
    cover->get<Image>()->raycastTarget = true;
    Node* panel = ui.panel(panelName, cover, title, {width, height, 0.0f});
    panel->setActive(true);
    // The panel picture's corners are wide: the title sits a little lower than the builder puts it.
    if (Node* t = panel->find("title")) t->localPosition.y = height / 2 - 72.0f;
    cover->setActive(false);
    return panel->addBehaviour<T>();
}
