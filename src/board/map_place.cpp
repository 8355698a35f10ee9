// Map: creating tile and stone objects on cells, re-placing them, and the child object of each board.
#include "board/kobble.h"
#include "board/map.h"
#include "platform/engine.h"

// Creates the objects that stand on cells, moves them or gives them a new kind, and hangs them
// under one child node per board, made on first request. MAP holds the number of each cell and
// MAP_KOBBLES its object, and the methods differ in which of the two they write. New objects are
// given a height one screen above their cell, while re-placed ones are given the cell's own
// position.
Node* Map::boardChild(int k) {
    std::string name = "board_" + std::to_string(k);
    if (Node* n = node().find(name)) return n;
    Node* n = engine().createNode(name, &node());
    return n;
}

void Map::AddKobble(int indexChilden, int type, int r, int c, int online_id) {
    if (type == -1) return;
    MAP[indexChilden][r][c] = type;
    Node* obj = engine().instantiate(prefap_nimbit, boardChild(indexChilden));
    if (!obj) return;
    Kobble* k = obj->getBehaviour<Kobble>();
    // A prefab that already carries a Kobble keeps it; a second one is not added.
    if (!k) k = obj->addBehaviour<Kobble>();
    k->onlineId = online_id;
    const Vector3 at = POS[r][c];
    const float raise = static_cast<float>(engine().screen().height);
    k->setInfo(type, r, c, at.x, at.y + raise, 0.0f, CELL_WIDH, CELL_HEIGHT, boardChild(indexChilden));
    MAP_KOBBLES[indexChilden][r][c] = obj;
    if (indexChilden == indexMap) {
        k->setTint(255, 255, 255, 255, "Item");
        // Select refuses tiles without this mark, so only tiles added to the board in play get it
        // here.
        k->isSelect = true;
    } else {
        // The other boards of a level only show faintly behind the one in play.
        k->setTint(0, 0, 0, 15, "Default");
    }
}

// Writes the object grid only; the stone's number in MAP is left to the caller.
void Map::AddSpecialItem(int type, int r, int c, int index) {
    if (type == -1) return;
    Node* obj = engine().instantiate(prefap_nimbit, boardChild(index));
    if (!obj) return;
    Kobble* k = obj->getBehaviour<Kobble>();
    if (!k) k = obj->addBehaviour<Kobble>();
    const Vector3 at = POS[r][c];
    const float raise = static_cast<float>(engine().screen().height);
    k->setSpecialInfo(type, r, c, at.x, at.y + raise, 0.0f, CELL_WIDH, CELL_HEIGHT, boardChild(index));
    MAP_KOBBLES[index][r][c] = obj;
}

// The old cell keeps its number and object in both grids, so the caller has to clear or refill it.
bool Map::changeKobble(Node* obj, Kobble& kobble, Vec2 next_pos, float time_move) {
    if (kobble.POS == next_pos) return false;
    const Vector3 to = POS[next_pos.R][next_pos.C];
    kobble.updateInfo(next_pos, to.x, to.y, to.z, time_move);
    MAP[indexMap][next_pos.R][next_pos.C] = kobble.id;
    MAP_KOBBLES[indexMap][next_pos.R][next_pos.C] = obj;
    return true;
}

// Updates the number grid but not MAP_KOBBLES, so the caller has to put the object there.
void Map::changeKobble(Kobble& kobble, int type, Vec2 next_pos, int indexChildren) {
    if (type == -1) return;
    const Vector3 at = POS[next_pos.R][next_pos.C];
    // A glide still running from an earlier move must not pull the object off its new cell.
    engine().tweens().cancelAll(&kobble.node());
    if (type == Const::STONE_FIXED_ID || type == Const::STONE_MOVING_ID)
        kobble.setSpecialInfo(type, next_pos.R, next_pos.C, at.x, at.y, at.z, CELL_WIDH, CELL_HEIGHT,
                              boardChild(indexChildren));
    else
        kobble.setInfo(type, next_pos.R, next_pos.C, at.x, at.y, at.z, CELL_WIDH, CELL_HEIGHT,
                       boardChild(indexChildren));
    MAP[indexChildren][next_pos.R][next_pos.C] = type;
}
