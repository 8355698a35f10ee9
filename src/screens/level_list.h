// Declares Level (one item of the list), ListLevel (the list) and LevelRank (its level popup).
// The second level list "LevelSence": two rows of levels scrolled sideways, grey past the lock,
// and a small popup that starts the chosen level.
#pragma once

#include <string>
#include <vector>

#include "persistence/game_config.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "screens/level_controller.h"

class Engine;
class Node;
class ScrollRect;

// One item of the list. Children: "Back" (background image), "Lock" (badge), "Star1".."Star3" (Star).
class Level : public Behaviour {
  public:
    int level = 0;
    int star = 0;
    Node* txtLevel = nullptr;
    LevelLook gray;  // the background of a level not reached yet
    Node* button = nullptr;
    ScrollRect* scroll = nullptr;  // a drag across the item is not a tap on it

    void setLevel(int n);
    void choose();
};

class ListLevel : public Behaviour {
  public:
    static inline int CurrentLevel = 1;
    static inline int level_lock = 2;

    // A placed sample item: where the first item goes and how big every item is.
    Node* DEFAULT_POSITON = nullptr;
    Node* panel = nullptr;    // the scroll content
    std::string levelPrefab;  // item template (a registered prefab name)
    ScrollRect* scrollRect = nullptr;
    // Grey items stay clickable in developer builds.
    bool debugKey = GameConfig::DEBUG_KEY;

    void start() override;
    // Until the shared back key handler lands: the back key returns to "Main".
    void update() override;

    const std::vector<Level*>& items() const { return items_; }

  private:
    std::vector<Level*> items_;
};

// The popup of the second list.
class LevelRank : public Behaviour {
  public:
    static inline Ref<LevelRank> ins;

    Node* level = nullptr;       // the title text
    Node* background = nullptr;  // optional dimming cover
    Node* stars = nullptr;       // three star images: the chosen level's best

    void awake() override { ins = this; }
    void onDestroy() override {
        if (ins == this) ins = nullptr;
    }

    void showWithoutDownload();
    void showPopup() { showWithoutDownload(); }
    void hidePopup();
    void play();
};

inline constexpr const char* kLevelListSceneName = "LevelSence";
inline constexpr const char* kLevelItemPrefab = "Prefab/ItemLevel";

// Registers the item template and the "LevelSence" builder.
void registerLevelList(Engine& engine);
void buildLevelList(Engine& engine, Node& root);
