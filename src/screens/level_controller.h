// The mission list "Level": 150 level buttons on five pages, each locked, next to play or finished.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "persistence/play_modes.h"
#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/node_ref.h"

class Engine;
class Node;
class ScrollRect;
class SceneLoad;

// A button background: a picture and its tint.
struct LevelLook {
    std::string picture;
    Colour colour = Colour::white();
};

// One level button of the mission list; its Button and background Image are on its own node.
class UISelectLevel : public Behaviour {
  public:
    int id = 0;
    Node* txt_Level = nullptr;
    // The star strip: three star pictures side by side, lit from the left.
    Node* img_Star = nullptr;
    // A small lock badge, shown on levels not yet reached.
    Node* img_Lock = nullptr;
    std::shared_ptr<const SceneLoad> async;

    void ButtonLevel();
};

class LevelController : public Behaviour {
  public:
    static inline Ref<LevelController> instance;
    // The mission level the play screen starts; kept where the play screen reads it.
    static inline int& levelCurrent = PlayModes::levelCurrent;

    // The level button template (a registered prefab name).
    std::string prf_Btn_Level;
    // The five page containers, in page order.
    std::vector<Node*> lst_Tab;
    LevelLook spr_Lock, spr_Unlock, spr_Complete;
    // What the star strip shows for one, two and three stars: the number of stars lit.
    std::array<int, 3> spr_Star{1, 2, 3};
    // The star pictures the strip is drawn with.
    std::string starLit = "star_full";
    std::string starDark = "star_empty";
    // The pager's scroll view: a drag that starts on a button is not a tap on it.
    ScrollRect* scroll = nullptr;

    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void start() override;

    void ButtonHome();

    // Buttons made by start(), by level (index 0 is level 1).
    const std::vector<UISelectLevel*>& buttons() const { return buttons_; }

    // Shows `stars` lit stars on a strip (three star images under it).
    void showStrip(Node* strip, int lit) const;

  private:
    std::vector<UISelectLevel*> buttons_;
};

inline constexpr const char* kLevelSceneName = "Level";
inline constexpr const char* kLevelButtonPrefab = "Prefab/BtnLevel";

// Registers the level button template and the "Level" builder.
void registerMissionList(Engine& engine);
void buildMissionList(Engine& engine, Node& root);
