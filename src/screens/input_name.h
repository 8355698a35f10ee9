// The name entry box: letters and digits typed into its field, kept only when there is a name.
#pragma once

#include <string>

#include "screens/popup.h"

class InputName : public Popup {
  public:
    static constexpr std::size_t kMaxLength = 16;

    Node* userName = nullptr;  // the field's text

    // Opens on the stored name, so a player edits what they typed before.
    void show();
    void hide() { hideQuietly(); }
    // The confirm button: a name is stored (and the texts bound to it refresh); an empty field keeps the
    // box open with a notice.
    void updateName();
    void update() override;
    std::string name() const;
    void clear();
};

struct UiBuilder;
InputName* buildInputName(UiBuilder& ui, Node* canvas);
// The menu's name plate "btn_Name" under canvas: the stored name (or "Player"); a touch opens the box.
Node* buildNamePlate(UiBuilder& ui, Node* canvas, Vector3 at, InputName* box);
