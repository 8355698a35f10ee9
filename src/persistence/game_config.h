// The game's tuning values and content sizes, fixed at build time except the mission level count.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct GameConfig {
    // Debug behaviour: grey level-list items stay usable, the hint item removes its pair at once,
    // and the developer keyboard shortcuts work.
    static constexpr bool DEBUG_KEY = true;

    // Mission levels; replaced at start-up by the stored "downloaded_level".
    static int num_level;
    static constexpr int num_level_classic = 75;
    static constexpr int num_level_hard1 = 10;
    static constexpr int num_level_hard2 = 40;
    static constexpr int num_level_event = 10;
    static constexpr std::array<int, 10> list_level_event = {1, 3, 5, 7, 9, 20, 22, 25, 30, 32};

    static constexpr int default_num_hint_normal = 5;
    static constexpr int default_num_hint_hard1 = 8;
    static constexpr int default_num_hint_hard2 = 10;
    static constexpr int default_num_hint_event = 10;
    static constexpr int default_num_random_normal = 5;
    static constexpr int default_num_random_hard1 = 8;
    static constexpr int default_num_random_hard2 = 10;
    static constexpr int default_num_random_event = 10;

    static constexpr int num_hint_bonus = 10;
    static constexpr int num_random_bonus = 10;
    static constexpr int num_coin_recover_life_base = 5;
    static constexpr int probability_ads_visible = 100;

    static constexpr int pack1 = 50;
    static constexpr int pack2 = 110;
    static constexpr int pack3 = 250;
    static constexpr int pack4 = 550;
    static constexpr int pack5 = 1200;

    static constexpr int price_hint = 12;
    static constexpr int price_magic = 12;
    static constexpr int price_random = 12;
    static constexpr int coin_per_10000d = 10;
    static constexpr int coin_revive_when_0 = 1;
    static constexpr int number_level_pass_to_show_rate = 3;
    static constexpr int number_coin_life = 5;
    static constexpr int number_coin_time = 5;
    static constexpr int number_reward_ads = 10;
    static constexpr int number_daily = 6;
    static constexpr int APP_VERSION = 22;
    static constexpr int store_id = 1;
    // The game's page in the app store, opened by a happy rating; a setting a release may change.
    static inline std::string store_page_url =
        "https://play.google.com/store/apps/details?id=com.pairvale.game";

    // Seconds a removed pair takes to disappear.
    static constexpr float item_eat_time = 0.5f;

    static constexpr int num_energy_lite = 20;
    static constexpr int num_random_lite = 10;
    static constexpr int num_hint_lite = 10;
    static constexpr int num_energy_normal = 50;
    static constexpr int num_random_normal = 25;
    static constexpr int num_hint_normal = 25;
    static constexpr int num_energy_big = 120;
    static constexpr int num_random_big = 60;
    static constexpr int num_hint_big = 60;

    // Item counts a new player starts with.
    static constexpr int num_item_hint_start = 5;
    static constexpr int num_item_random_start = 5;
    static constexpr int num_item_magicwand_start = 5;
    static constexpr int num_item_energy_start = 10;

    // Board size including the empty border the connecting paths may run through.
    static constexpr int map_start_row = 12;
    static constexpr int map_start_col = 18;

    static constexpr int time_energy_recover = 900;
    static constexpr int max_energy_offline = 3;
    static constexpr int max_energy_online = 5;
    static constexpr int bonus_facebook_invite = 25;

    static constexpr int bonus_score_star1 = 10;
    static constexpr int bonus_score_star2 = 20;
    static constexpr int bonus_score_star3 = 30;
    static constexpr int bonus_victory = 5000;
    static constexpr int total_kobble_kind = 8;

    static constexpr std::array<int, 10> list_online_level = {1001, 1002, 1003, 1004, 1005,
                                                              1006, 1007, 1008, 1009, 1010};
    static constexpr int num_friend_per_energy = 1000;
    static constexpr int bonus_item_login_facebook = 2;
    static constexpr int time_change_to_bot = 30;
    static constexpr int time_wait_result = 5;
    static constexpr float max_time_delay = 2.0f;
    static constexpr float max_tranfer_caculate = 3.0f;
    static constexpr float time_resend_pack = 3.0f;
    static constexpr int online_map_start_row = 10;
    static constexpr int map_margin_bottom = 70;

    static constexpr int leader_board_max_player = 100;
    static constexpr int leader_board_global = 1;
    static constexpr int leader_board_by_country = 2;
    static constexpr int leader_board_by_friends = 3;

    // Defaults of the server-tuned random timings ("rt_*", "rto_*", "crt_*"); the offline game
    // keeps them only so a stored set has something to fall back to.
    using TimeTable = std::array<float, 16>;
    using CountTable = std::array<std::int64_t, 16>;
    static const TimeTable default_random_time_1;
    static const TimeTable default_random_time_2;
    static const TimeTable default_random_time_3;
    static const TimeTable default_random_time_4;
    static const TimeTable default_random_time_5;
    static const TimeTable default_random_time_offset_1;
    static const TimeTable default_random_time_offset_2;
    static const TimeTable default_random_time_offset_3;
    static const TimeTable default_random_time_offset_4;
    static const TimeTable default_random_time_offset_5;
    static const CountTable default_count_random_time_1;
    static const CountTable default_count_random_time_2;
    static const CountTable default_count_random_time_3;
    static const CountTable default_count_random_time_4;
    static const CountTable default_count_random_time_5;
};
