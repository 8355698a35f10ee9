// Map: the item buttons of the play screen — hint spending, the reshuffle item and the magic wand.
#include "board/kobble.h"
#include "board/map.h"
#include "platform/engine.h"
#include "play/item_controller.h"

bool Map::useHintItem() {
    // The tutorial's hint is a lesson, not a purchase: a player without hints would be stuck there.
    if (isTutorial) return true;
    return ItemController::useHintItem();
}

void Map::ItemRandomMap() {
    if (!canUseItems()) return;
    if (!ItemController::useRandomItem()) return;
    sound().play_sound_shuffle();
    _resetMap(indexMap);
    letGoOfSelection();
}

void Map::ItemMagicWandMap() {
    if (!canUseItems()) return;
    if (!ItemController::useMagicWandItem()) return;
    sound().play_sound_shuffle();
    isMagicWandMap = true;
    if (POS1) {
        Vec2 sel = *POS1;
        Kobble* chosen = getKobbleClass(sel.R, sel.C);
        const int id = chosen ? chosen->id : MAP[indexMap][sel.R][sel.C];
        for (Kobble* k : getListKobble(indexMap)) k->DeSelect();
        for (Kobble* k : getListKobble(indexMap)) {
            if (k->id != id) continue;
            if (k == chosen)
                k->Select();
            else
                k->SelectMagicWand();
        }
        return;
    }
    if (!selectPaticle && btn_MagicWand) {
        selectPaticle = engine().instantiate("Prefab/Select", btn_MagicWand);
        if (selectPaticle) {
            selectPaticle->name = "Select";
            selectPaticle->localPosition = Vector3();
        }
    }
}
