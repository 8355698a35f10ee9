// The game's numeric codes (modes, directions, tile states, rewards, shop kinds) and redirect codes.
#pragma once

#include <string>

#include "persistence/game_mode.h"

// Gives names to the plain numbers and texts that the game's parts compare and pass around. The
// game modes are aliases of the GameMode enum, but the other numeric groups are bare ints, so the
// compiler cannot tell them apart: 1 is a direction, a tile state and a reward alike. Take a
// constant from the group the receiving code switches on.
struct Const {
    static constexpr GameMode GAME_MODE_NORMAL = GameMode::normal;
    static constexpr GameMode GAME_MODE_HARD1 = GameMode::hard1;
    static constexpr GameMode GAME_MODE_HARD2 = GameMode::hard2;
    static constexpr GameMode GAME_MODE_EVENT = GameMode::event;
    static constexpr GameMode GAME_MODE_ONLINE = GameMode::online;

    // slideLine has no case for this value, so it returns an empty line and nothing is compacted.
    static constexpr int DIRECTION_NONE = 0;
    static constexpr int DIRECTION_LEFT = 1;
    static constexpr int DIRECTION_RIGHT = 2;
    static constexpr int DIRECTION_UP = 3;
    static constexpr int DIRECTION_DOWN = 4;

    // Board cells above the tile ids: blocks that are not tiles.
    static constexpr int STONE_FIXED_ID = 99;
    static constexpr int STONE_MOVING_ID = 98;
    static constexpr int FROZEN_FIXED_ID = 97;
    static constexpr int FROZEN_MOVING_ID = 96;

    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_FROZEN = 1;
    static constexpr int STATE_DISAPPEARING = 2;

    static constexpr int REWARD_HINT = 0;
    static constexpr int REWARD_RANDOM = 1;
    static constexpr int REWARD_ENERGY = 2;

    static constexpr int NOT_AUTO_GEN = 0;
    static constexpr int AUTO_GEN_FROZEN = 1;
    static constexpr int AUTO_GEN_KOBBLE = 2;
    // Equals AUTO_GEN_FROZEN plus AUTO_GEN_KOBBLE (1 + 2), so comparing with either one alone does
    // not match the combined setting.
    static constexpr int AUTO_GEN_FROZEN_AND_KOBBLE = 3;

    static constexpr int GENERATE_STATE_WAIT = 0;
    static constexpr int GENERATE_STATE_PLAY_CLOCK = 1;
    static constexpr int GENERATE_STATE_DONE = 2;

    // Also what a read of Keys::rate_status gives before anything is stored.
    static constexpr int STATUS_RATE_REMIND = 0;
    static constexpr int STATUS_RATED = 1;
    static constexpr int STATUS_NOT_RATE = 2;

    static constexpr int TYPE_ITEM_IN_GAME = 0;
    static constexpr int TYPE_ITEM_UI = 1;
    static constexpr int TYPE_ITEM_COIN = 2;

    static constexpr int UI_DEFAULT_KOBBLE = 0;
    static constexpr int UI_DEFAULT_KAWAI = 1;
    static constexpr int UI_DEFAULT_FAKE = 2;

    static constexpr int COIN_PACK_FREE = 999;
    static constexpr int COIN_PACK_SMALL = 900;
    static constexpr int COIN_PACK_LARGER = 901;
    static constexpr int COIN_PACK_BIG = 902;

    // What a tapped notification or store link asks the main menu to open.
    static inline const std::string REDIRECT_NONE = "none";
    // This text is the beginning of the four store codes below, so compare whole strings: a prefix
    // test would also accept "open_store_item".
    static inline const std::string REDIRECT_OPEN_STORE = "open_store";
    static inline const std::string REDIRECT_OPEN_MESSAGE = "open_message";
    static inline const std::string REDIRECT_OPEN_EVENT = "open_event";
    // The text has no "event" in it, unlike the name, so use the constant instead of spelling the
    // code from its name.
    static inline const std::string REDIRECT_OPEN_EVENT_REWARD = "open_reward";
    static inline const std::string REDIRECT_OPEN_STORE_ITEM = "open_store_item";
    static inline const std::string REDIRECT_OPEN_STORE_UI = "open_store_ui";
    static inline const std::string REDIRECT_OPEN_STORE_COIN = "open_store_coin";
    static inline const std::string REDIRECT_OPEN_STORE_OTHER = "open_store_other";
};
