// Counters that grow on every stored item change, so displays redraw without polling the store.
#pragma once

// ItemController::updateVersion and SaveInfoAttribute::version come in higher layers and alias these.
struct ChangeCounters {
    // Bumped by every item-count write; item labels redraw when it has grown past their copy.
    static inline int itemUpdateVersion = 0;
    // Bumped by Save's item writers; bound stored-value texts refresh when it passes their copy.
    static inline int saveInfoVersion = 1;
};
