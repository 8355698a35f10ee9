// MapPlay: the item buttons of the play screen — hint spending, the reshuffle item and the magic wand.
#include "board/kobble.h"
#include "board/map.h"
#include "platform/engine.h"
#include "play/item_controller.h"
#include "play/map_play.h"

bool MapPlay::useHintItem() {
    // The tutorial's hint is a lesson, not a purchase: a player without hints would be stuck there.
    if (map.isTutorial) return true;
    return ItemController::useHintItem();
}

void MapPlay::ItemRandomMap() {
    if (!map.canUseItems()) return;
    if (!ItemController::useRandomItem()) return;
    map.sound().play_sound_shuffle();
    map._resetMap(map.indexMap);
    map.letGoOfSelection();
}

void MapPlay::ItemMagicWandMap() {
    if (!map.canUseItems()) return;
    if (!ItemController::useMagicWandItem()) return;
    map.sound().play_sound_shuffle();
    map.isMagicWandMap = true;
    if (map.POS1) {
        Vec2 sel = *map.POS1;
        Kobble* chosen = map.getKobbleClass(sel.R, sel.C);
        const int id = chosen ? chosen->id : map.MAP[map.indexMap][sel.R][sel.C];
        for (Kobble* k : map.getListKobble(map.indexMap)) k->DeSelect();
        for (Kobble* k : map.getListKobble(map.indexMap)) {
            if (k->id != id) continue;
            if (k == chosen)
                k->Select();
            else
                k->SelectMagicWand();
        }
        return;
    }
    if (!map.selectPaticle && btn_MagicWand) {
        map.selectPaticle = map.engine().instantiate("Prefab/Select", btn_MagicWand);
        if (map.selectPaticle) {
            map.selectPaticle->name = "Select";
            map.selectPaticle->localPosition = Vector3();
        }
    }
}
