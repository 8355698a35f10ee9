// The name entry box: letters and digits typed into its field, kept only when there is a name.
#pragma once

#include <string>

#include "screens/popup.h"

class InputName : public Popup {
  public:
    static constexpr std::size_t kMaxLength = 16;

    Node* userName = nullptr;  // the field's text

    void show() { showPopup(); }
    void hide() { hideQuietly(); }
    // The confirm button: an empty field keeps the box open with a notice.
    void updateName();
    void update() override;
    std::string name() const;
    void clear();
};

struct UiBuilder;
InputName* buildInputName(UiBuilder& ui, Node* canvas);
