// InputName: the name entry box; it closes only on a name.
#pragma once

#include "platform/behaviour.h"

class InputName : public Behaviour {
  public:
    static constexpr float kToastSeconds = 2.5f;

    // The text field inside the box.
    Node* userName = nullptr;

    void show();
    void hide();
    void updateName();
};
