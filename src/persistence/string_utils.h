// The game's key names, screen names, player-facing texts and tips, and its number formatting.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "persistence/key_table.h"
#include "platform/behaviour.h"
#include "platform/random.h"

// Keeps the fixed strings that other code looks up or shows, and turns numbers and tips into
// display text. The constants are static, so they are read without an object. As a component, an
// object has its label list filled first; start() then walks it once and copies each node's name
// into that node's Text. The two static functions use nothing from the component: getNumberDot
// answers NaN and infinities before rounding, then puts a comma wherever the digits still to come
// are a multiple of three, and getMessageHint takes its index from the Random it is given.
class Node;

// Also a component: a screen's StringUtils object makes each label of its tranlateText show the
// label's own object name, so a label's text is named once, in the screen's build.
struct StringUtils : Behaviour {
    // Borrowed pointers, which must stay valid until start() has run. Null entries and nodes
    // without a Text are skipped there, and a label added afterwards keeps the text it has.
    std::vector<Node*> tranlateText;
    // On the first frame, once the builder has listed the labels.
    void start() override;

    // Preference keys. Those the progress store also uses come from the key table, so each name is
    // spelled in one place only.
    static inline const std::string str_numberContinueGame = Keys::numberContinueGame.name;
    // A copy of the key table's name, not a second spelling: rename the key there and this
    // follows. Values already saved under the old name are not carried over.
    static inline const std::string str_die_froze = Keys::die_froze.name;
    static inline const std::string level_lock = Keys::level_lock.name;
    // The same entry that Save::getLevel_classic and saveLevel_classic use, so a write under this
    // name changes what they return.
    static inline const std::string level_classic = Keys::level_classic.name;
    static inline const std::string life_classic = Keys::life_classic.name;
    // A prefix, not a complete key. Save::saveScore gets the entry for one level from
    // Keys::number_star_level.at(level), so reading this text alone finds no level's stars.
    static inline const std::string number_star_level = Keys::number_star_level.prefix;
    // Also a prefix, kept apart from the mission one so that the same level number can hold
    // different stars in each mode.
    static inline const std::string number_star_level_classic = Keys::number_star_level_classic.prefix;
    static inline const std::string str_tutorial_classic = Keys::str_tutorial_classic.name;
    static inline const std::string str_tutorial_mission = Keys::str_tutorial_mission.name;
    // Prefer Save::setPlayerCoin to writing under this name: the limit at 0 is applied there, not
    // by the store.
    static inline const std::string player_coin = Keys::player_coin.name;
    // Spelled out here because it has no entry in the key table. If Save comes to need this key,
    // move the text to Keys and copy it from there like the names above.
    static inline const std::string user_item_version = "user_item_version";
    static inline const std::string shop_version = "shop_version";
    static inline const std::string config_version = "config_version";
    static inline const std::string rate_status = Keys::rate_status.name;
    static inline const std::string facebook_name = "facebook_name";
    // A preference key, not to be mixed up with notify_recover_energy further down, which is a
    // different string among the server fields.
    static inline const std::string time_notify_recover_energy = "time_notify_recover_energy";

    // Member names of the level files.
    static inline const std::string time_dead = "time_dead";
    // From here on the text has to match the level files letter for letter. The C++ name can be
    // changed freely, the string only together with the files.
    static inline const std::string time_star_1 = "time_star_1";
    static inline const std::string time_star_2 = "time_star_2";
    static inline const std::string time_star_3 = "time_star_3";
    static inline const std::string time_gen = "time_gen";
    static inline const std::string time_gen_wait = "time_gen_wait";
    static inline const std::string auto_gen = "auto_gen";
    static inline const std::string direction = "direction";
    static inline const std::string constraint = "constraint";
    static inline const std::string cell1 = "cell1";
    static inline const std::string cell2 = "cell2";
    static inline const std::string row = "row";
    static inline const std::string col = "col";
    static inline const std::string stones_fixed = "stones_fixed";
    static inline const std::string stones_moving = "stones_moving";
    static inline const std::string frozens_fixed = "frozens_fixed";
    static inline const std::string kobble_fixed = "kobble_fixed";
    static inline const std::string probability = "probability";
    // This and the next three are common words whose meaning depends on the JSON object they are
    // looked up in. Using the constant rather than a literal keeps the uses easy to find.
    static inline const std::string number = "number";
    static inline const std::string reward = "reward";
    static inline const std::string type = "type";
    static inline const std::string id = "id";

    // Shop, ranking and server fields.
    static inline const std::string item_shop_data = "item_shop_data";
    // Separate from the plain "type" of the level files, just as item_id is from "id"; one does
    // not find the other's field.
    static inline const std::string item_type = "item_type";
    static inline const std::string pack_id = "pack_id";
    static inline const std::string item_id = "item_id";
    static inline const std::string description = "description";
    static inline const std::string cost = "cost";
    static inline const std::string cost_type = "cost_type";
    static inline const std::string coin_bonus = "coin_bonus";
    static inline const std::string score = "score";
    // The text is shorter than the C++ name: "rt_1", not "random_time_1". Look for the short form
    // when searching the data.
    static inline const std::string random_time_1 = "rt_1";
    static inline const std::string random_time_2 = "rt_2";
    static inline const std::string random_time_3 = "rt_3";
    static inline const std::string random_time_4 = "rt_4";
    static inline const std::string random_time_5 = "rt_5";
    // Numbered 1 to 5 like the "rt_" names, with the prefix "crt_".
    static inline const std::string count_random_time_1 = "crt_1";
    static inline const std::string count_random_time_2 = "crt_2";
    static inline const std::string count_random_time_3 = "crt_3";
    static inline const std::string count_random_time_4 = "crt_4";
    static inline const std::string count_random_time_5 = "crt_5";
    // The third numbered family, with the prefix "rto_". The names are written out rather than
    // built from a number, so a sixth slot would need a new constant in each family that uses it.
    static inline const std::string random_time_offset_1 = "rto_1";
    static inline const std::string random_time_offset_2 = "rto_2";
    static inline const std::string random_time_offset_3 = "rto_3";
    static inline const std::string random_time_offset_4 = "rto_4";
    static inline const std::string random_time_offset_5 = "rto_5";
    static inline const std::string has_random_time = "has_random_time";
    static inline const std::string rank_global = "rank_global";
    static inline const std::string rank_local = "rank_local";
    static inline const std::string rank_friends = "rank_friends";
    static inline const std::string rank_before = "rank_before";
    static inline const std::string rank_after = "rank_after";
    static inline const std::string leader_board_global = "leader_board_global";
    static inline const std::string leader_board_by_country = "leader_board_by_country";
    static inline const std::string leader_board_by_friends = "leader_board_by_friends";
    // This text is in camel case while most fields use underscores, as are myPlayerRank, userName
    // and userId below. Field names are matched exactly, so they must not be made uniform here
    // alone.
    static inline const std::string list_rank = "listRank";
    static inline const std::string my_player_rank = "myPlayerRank";
    static inline const std::string user_name = "userName";
    static inline const std::string trophies = "trophies";
    static inline const std::string rank = "rank";
    static inline const std::string user_id = "userId";
    static inline const std::string network_ping_url = "network_ping_url";
    static inline const std::string network_ping_time = "network_ping_time";
    static inline const std::string network_ping_count = "network_ping_count";
    static inline const std::string notify_recover_energy = "notify_recover_energy";

    // Scene names.
    static inline const std::string scene_main = "Main";
    // Not interchangeable with scene_level_mission, whose text is "Level". The spelling is part of
    // the name, so it can change only together with the scene it refers to.
    static inline const std::string scene_level = "LevelSence";
    static inline const std::string scene_play_off = "GamePlay";
    static inline const std::string scene_online_menu = "OnlineMenu";
    static inline const std::string scene_play_on = "OnlinePlay";
    static inline const std::string scene_play_tutorial = "Help";
    // The mission level list, which the play screen returns to by this name.
    static inline const std::string scene_level_mission = "Level";

    // Toasts, popups and labels.
    static inline const std::string loading = "Loading...";
    static inline const std::string loading_old_data = "Load save data on server to local...";
    static inline const std::string no_facebook_level_data = "No friend play this level...";
    static inline const std::string loading_online_random_map = "Random map...";
    static inline const std::string loading_online_prepare_map = "Init map...";
    static inline const std::string not_enough_energy =
        "You don't have enough energy! Please wait or go to store.";
    static inline const std::string not_enough_item = "You don't have enough item!!!";
    static inline const std::string time_over = "Time over!";
    // Two lines in one string, English and then Vietnamese, so the label needs room for both and a
    // font with the accented letters. Keep this source file in UTF-8, or the second line is
    // garbled.
    static inline const std::string can_not_eat_ice =
        "Ice can not be eaten any more!\n(Không thể phá huỷ hoàn toàn băng trong màn chơi!)";
    static inline const std::string out_of_game_pause_reason = "Exiting the game causes you to lose! Sorry.";
    static inline const std::string out_of_game_enermy_out_reason =
        "All players have left the game. You've won.";
    static inline const std::string win_game = "You win!";
    static inline const std::string lose_game = "You lose!";
    static inline const std::string error = "Something went wrong! Please try again later!";
    static inline const std::string error_text_empty = "Error! Text is empty";
    // Ends with a space because it is the start of a message: the caller adds what was received.
    // Trimming it would join the two parts.
    static inline const std::string success_store_purchase = "Success! You received: ";
    static inline const std::string success = "Success!";
    static inline const std::string received_item_from_server = "You received: ";
    // Ends with "+" so that the amount follows directly: 50 coins give "...video: +50".
    static inline const std::string received_coin_from_watching_video =
        "Received coin from watching video: +";
    // A complete sentence with the amount written in, unlike its neighbours. It says 3 whatever is
    // really granted, so the text and the reward must be changed together.
    static inline const std::string received_energy_from_watching_video_click = "You received: 3 energy.";
    // Another opening that needs the reward added after its final space, as does the login message
    // that follows.
    static inline const std::string received_energy_from_facebook_invite =
        "Facebook invite success! You received: ";
    static inline const std::string received_energy_from_facebook_login =
        "Facebook login success! You received: ";
    static inline const std::string video_skip = "Do not skip video.";
    // Shown for a moment when a video was asked for and none is ready, on every screen that offers one.
    static inline const std::string video_not_ready = "No video right now. Please try again later.";
    static inline const std::string buy = "Buy";
    // Name and text differ: this shows "Sold", and actived below shows "Used". Search for the
    // constant, not the visible word, to find where the state is displayed.
    static inline const std::string buyed = "Sold";
    static inline const std::string active = "Activate";
    static inline const std::string actived = "Used";
    static inline const std::string update = "Update";
    static inline const std::string download_done = "Download complete!";
    static inline const std::string downloading = "Downloading...";
    static inline const std::string not_enough_money =
        "You don't have enough item to purchase! Please buy more in store.";
    static inline const std::string server_connect = "Connect to server...";
    // Incomplete by itself; the final space leaves room for the amount lost.
    static inline const std::string lose_trophies = "You lose and lost ";
    static inline const std::string wait_friend = "Wait for friend...";
    static inline const std::string player_out = "Opponent has left the game";
    static inline const std::string disconnect = "No internet connection.";
    static inline const std::string messgae_recover_energy =
        "Your energy is recovered, you can play continue...";
    static inline const std::string message_not_enough_coin = "You don't have enough coin to buy this item!";
    // Bilingual with a line break, like can_not_eat_ice, and with the same needs for label height,
    // font and file encoding.
    static inline const std::string message_not_enough_ruby =
        "Not enough ruby to play again !\n(Bạn không còn đủ ngọc để chơi lại!)";

    // Loading-screen tips; the last one is only shown during events.
    static inline const std::array<std::string, 9> message_text_hint = {
        "Eat the only pair of kobble that can be eaten on map and get 80 points.",
        "Eat one pair of kobble while there are only 2 pairs that can be eaten and get 40 points",
        "Eat one pair of kobble while there are only 3 pairs that can be eaten and get 20 points",
        "Eat one pair of kobble while there are more than three pairs that can be eaten and get 10 points",
        "Eat continuously two or more pair, you will have 5 more bonus points.",
        "Win online battle, you will get some free coins.",
        "You can use coin to buy items in store",
        "You can buy coin in store",
        "During event time, join and play to receive more coins and trophies.",
    };

    // Rounded to a whole number and grouped by three with ",", the game's fixed separator: 1234567 gives
    // "1,234,567". Halves round away from zero.
    static std::string getNumberDot(double number);

    // One of the general tips (all but the event one), chosen uniformly.
    static std::string getMessageHint(Random& random);
};
