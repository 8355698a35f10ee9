// The tile object: every tile, stone and ice block on the board carries one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/vec2.h"
#include "persistence/const.h"
#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/vector3.h"

class Animator;
class Map;
class Node;

class Kobble : public Behaviour {
  public:
    int id = -1;
    Vec2 POS;
    bool isSelect = false;
    bool isLock = false;
    bool isFrozen = false;
    bool isHint = false;
    int state = Const::STATE_NORMAL;
    int onlineId = 0;

    Node* back = nullptr;
    Node* backDefault = nullptr;
    Node* backNew = nullptr;
    Node* backKawai = nullptr;
    Node* backBox = nullptr;
    Node* lockFreeze = nullptr;
    Vector3 localScale = Vector3::one();
    Animator* animator = nullptr;
    Node* selectPaticle = nullptr;
    std::vector<std::string> _sprites;
    Map* map = nullptr;

    // Plate colours of a selected tile and of the magic wand's other tiles of the touched kind.
    static constexpr Colour kSelectedPlate = Colour::fromBytes(188, 255, 196, 255);
    static constexpr Colour kWandPlate = Colour::fromBytes(200, 255, 196, 255);

    // Kinds drawn in each picture set ("animal (1)".. and "0a".."47a"): a dealt id must stay below.
    static constexpr int kPictureKinds = 48;
    // A plate is drawn this much larger than the picture on it (both centred on the tile's node).
    static constexpr float kPlateOverPicture = 1.12f;
    // The shared picture set: the first tile that starts with a non-empty _sprites fills it.
    static inline std::vector<std::string> sprites;
    // Every picture name the board can ask for: both tile sets, "brick", "Crate", "IceBox".
    static std::vector<std::string> defaultPictureSet(int kinds = 40);
    static std::string pictureNameFor(int id, int pack);

    void awake() override;
    void start() override;

    void setInfo(int id, int row, int col, float pos_x, float pos_y, float pos_z, int width, int height,
                 Node* parent);
    void setSpecialInfo(int id, int row, int col, float pos_x, float pos_y, float pos_z, int width,
                        int height, Node* parent);
    void setSpecialInfo(int id, const std::string& special_name, int row, int col, float pos_x, float pos_y,
                        float pos_z, int width, int height, Node* parent);
    void updateInfo(Vec2 pos, float pos_x, float pos_y, float pos_z, float time_move);

    std::string reloadUI();
    bool isSpecial() const;
    std::optional<std::string> GetSprite(const std::string& spriteName) const;
    void setOrder();
    void setSpecialOrder();

    void Select();
    void SelectMagicWand();
    void DeSelect();
    void Hint();
    void RemoveHint();

    // The plate and picture tint and layer together, as the board shows its own and other boards.
    void setTint(int r, int g, int b, int a, const std::string& sortingLayer);

  private:
    void placeAt(int row, int col, float x, float y, float z, Node* parent, const std::string& prefix);
    void setPicture(const std::string& name);
    void hidePlates();
    void showSelectEffect();
};
