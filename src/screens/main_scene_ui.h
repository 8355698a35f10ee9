// The main menu's decoration: a parade of creatures walking along the meadow at the bottom.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Engine;

// An authored path: points in the space of its node's parent, walked in order.
class MainPath : public Behaviour {
  public:
    std::vector<Vector3> points;
    // The points where the tween system wants them (the path node's parent's space is the canvas).
    std::vector<Vector3> worldPoints() const;
    // The active path node of that name, or null.
    static MainPath* find(Engine& engine, const std::string& name);
};

class MainSceneUI : public Behaviour {
  public:
    static constexpr int kCreatures = 30;
    static constexpr int kPictures = 30;  // "Images/item/item0" .. "item29"

    // The template of one creature.
    std::string prefap_nimbit = "Prefab/Nimbit";
    // Seconds each creature takes to walk the path.
    static inline float timeLive = 30.0f;
    // The path the creatures follow.
    std::string pathName = "MainPath";

    void start() override;
};

// Builds one creature under parent: a node with an Animal and a hopping picture child "img".
Node* buildNimbit(Engine& engine, Node* parent);
