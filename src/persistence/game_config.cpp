// The run-time mission level count and the default random-timing tables.
#include "persistence/game_config.h"

// Holds the single copy of the level count and of the default timing tables that the header only
// declares. The count can be reassigned while the program runs; the tables are const. They form
// five sets, each with a wait table, an offset table and a count table of sixteen places. Dropping
// a value still compiles and leaves a zero in the last place, while a seventeenth is a compile
// error.
int GameConfig::num_level = 150;

// Each table gets a little quicker than the one before; within a table the waits shrink as play goes on.
const GameConfig::TimeTable GameConfig::default_random_time_1 = {6, 6, 6, 7, 6, 7, 5, 5,
                                                                 5, 4, 4, 4, 3, 3, 3, 3};
// The fall inside a table is not steady, here 5 is followed by 6, so the entries cannot be
// searched as if sorted.
const GameConfig::TimeTable GameConfig::default_random_time_2 = {6, 6, 5, 6, 5, 6, 5, 4,
                                                                 4, 4, 4, 3, 3, 3, 3, 2};
const GameConfig::TimeTable GameConfig::default_random_time_3 = {5, 5, 5, 6, 5, 5, 4, 4,
                                                                 4, 3, 3, 3, 3, 2, 2, 2};
const GameConfig::TimeTable GameConfig::default_random_time_4 = {5, 5, 4, 5, 4, 5, 4, 3,
                                                                 3, 3, 3, 2, 2, 2, 2, 2};
// Only this wait table has fractions; its last two places go down to 1.5.
const GameConfig::TimeTable GameConfig::default_random_time_5 = {4, 4, 4, 5, 4, 4, 3,    3,
                                                                 3, 3, 2, 2, 2, 2, 1.5f, 1.5f};

// In all five sets an offset is smaller than the wait at the same index, so subtracting one from
// the other stays above zero. The tightest pair is in set 5, index 14: 1.5 against 1.2. Keep this
// in mind when changing either table.
const GameConfig::TimeTable GameConfig::default_random_time_offset_1 = {
    3.5f, 3.5f, 3.3f, 3.3f, 3.1f, 3.0f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f, 1.9f, 1.8f, 1.5f, 1.7f, 0.8f};
const GameConfig::TimeTable GameConfig::default_random_time_offset_2 = {
    3.3f, 3.3f, 3.1f, 3.1f, 2.9f, 2.8f, 2.6f, 2.4f, 2.2f, 2.0f, 1.9f, 1.8f, 1.6f, 1.4f, 1.5f, 0.8f};
const GameConfig::TimeTable GameConfig::default_random_time_offset_3 = {
    3.0f, 3.0f, 2.8f, 2.8f, 2.6f, 2.5f, 2.3f, 2.2f, 2.0f, 1.9f, 1.7f, 1.6f, 1.5f, 1.3f, 1.4f, 0.7f};
const GameConfig::TimeTable GameConfig::default_random_time_offset_4 = {
    2.8f, 2.8f, 2.6f, 2.6f, 2.4f, 2.3f, 2.1f, 2.0f, 1.9f, 1.7f, 1.6f, 1.5f, 1.4f, 1.2f, 1.3f, 0.6f};
const GameConfig::TimeTable GameConfig::default_random_time_offset_5 = {
    2.5f, 2.5f, 2.3f, 2.3f, 2.2f, 2.1f, 2.0f, 1.8f, 1.7f, 1.6f, 1.5f, 1.4f, 1.3f, 1.1f, 1.2f, 0.5f};

// Counts never rise along a table, nor from one set to the next at the same index; the smallest is
// 2, at the end of set 5.
const GameConfig::CountTable GameConfig::default_count_random_time_1 = {20, 20, 18, 18, 16, 16, 14, 14,
                                                                        12, 12, 10, 10, 8,  8,  6,  6};
const GameConfig::CountTable GameConfig::default_count_random_time_2 = {18, 18, 16, 16, 14, 14, 12, 12,
                                                                        10, 10, 8,  8,  6,  6,  5,  5};
const GameConfig::CountTable GameConfig::default_count_random_time_3 = {16, 16, 14, 14, 12, 12, 10, 10,
                                                                        8,  8,  7,  7,  6,  5,  4,  4};
const GameConfig::CountTable GameConfig::default_count_random_time_4 = {14, 14, 12, 12, 10, 10, 9, 9,
                                                                        8,  8,  6,  6,  5,  4,  3, 3};
const GameConfig::CountTable GameConfig::default_count_random_time_5 = {12, 12, 10, 10, 9, 9, 8, 8,
                                                                        7,  7,  6,  5,  4, 3, 2, 2};
