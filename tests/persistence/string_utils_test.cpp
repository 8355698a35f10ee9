// Tests of number formatting, tip choice, and the key, scene and message texts.
#include "persistence/string_utils.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

// The number is rounded to a whole first and grouped afterwards, which is why 999.5 gains a comma
// and becomes 1,000.
TEST(GetNumberDot, RoundsAndGroupsByThree) {
    struct Case {
        double number;
        const char* text;
    };
    // Halves move away from zero on both sides: 2.5 gives 3 and -999.5 gives -1,000. A negative
    // number that rounds to nothing loses its sign, so -0.4 is shown as 0. The last row lies far
    // beyond the int range, so the value can't pass through an int on the way.
    const Case cases[] = {
        {0, "0"},
        {12, "12"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {999.5, "1,000"},
        {0.5, "1"},
        {1.4999, "1"},
        {2.5, "3"},
        {-1234, "-1,234"},
        {-999.5, "-1,000"},
        {-0.4, "0"},
        {2147483647.0, "2,147,483,647"},
        {1e15, "1,000,000,000,000,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtils::getNumberDot(c.number), c.text) << c.number;
}

// Hands back one fixed number and records the bounds it was asked for, so a test can check both
// the choice and the range behind it.
class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(int value) : value_(value) {}
    int range(int minInclusive, int maxExclusive) override {
        calls.emplace_back(minInclusive, maxExclusive);
        return value_;
    }
    // Not recorded, so a draw of the wrong kind shows up as a missing entry in the list.
    float range(float minInclusive, float) override { return minInclusive; }
    std::vector<std::pair<int, int>> calls;

  private:
    int value_;
};

// The upper bound is exclusive, so a range of 0 to 8 reaches indexes 0 to 7 and the ninth tip is
// never drawn.
TEST(GetMessageHint, DrawsAmongTheFirstEightTips) {
    for (int i = 0; i < 8; ++i) {
        ScriptedRandom random(i);
        EXPECT_EQ(StringUtils::getMessageHint(random), StringUtils::message_text_hint[i]);
        ASSERT_EQ(random.calls.size(), 1u);
        EXPECT_EQ(random.calls[0], std::make_pair(0, 8));
    }

    // A fixed seed makes the draws repeatable. With 400 draws over eight tips each is expected
    // about fifty times, so a tip that is missing from the set points to the range and not to
    // chance.
    SeededRandom seeded(7);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) seen.insert(StringUtils::getMessageHint(seeded));
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.count(StringUtils::message_text_hint[8]), 0u);
}

// Tips are drawn by index, and the last one stays out of the draw only because of its position.
// Inserting or moving a tip would change which one is left out.
TEST(StringUtilsTexts, TipsAreInTheirOrder) {
    // Fatal, because index 8 is read further down.
    ASSERT_EQ(StringUtils::message_text_hint.size(), 9u);
    EXPECT_EQ(StringUtils::message_text_hint[0],
              "Eat the only pair of kobble that can be eaten on map and get 80 points.");
    EXPECT_EQ(
        StringUtils::message_text_hint[3],
        "Eat one pair of kobble while there are more than three pairs that can be eaten and get 10 points");
    EXPECT_EQ(StringUtils::message_text_hint[8],
              "During event time, join and play to receive more coins and trophies.");
}

// The line breaks and accented letters are part of the expected text. Writing the accents as
// escapes keeps the comparison independent of how an editor saves this source.
TEST(StringUtilsTexts, MessagesKeepTheirLineBreaksAndAccents) {
    EXPECT_EQ(StringUtils::can_not_eat_ice,
              "Ice can not be eaten any more!\n(Kh\u00f4ng th\u1ec3 ph\u00e1 hu\u1ef7 ho\u00e0n to\u00e0n "
              "b\u0103ng trong m\u00e0n ch\u01a1i!)");
    EXPECT_EQ(
        StringUtils::message_not_enough_ruby,
        "Not enough ruby to play again !\n(B\u1ea1n kh\u00f4ng c\u00f2n \u0111\u1ee7 ng\u1ecdc \u0111\u1ec3 "
        "ch\u01a1i l\u1ea1i!)");
    EXPECT_EQ(StringUtils::not_enough_item, "You don't have enough item!!!");
    EXPECT_EQ(StringUtils::messgae_recover_energy, "Your energy is recovered, you can play continue...");
    EXPECT_EQ(StringUtils::buyed, "Sold");
    EXPECT_EQ(StringUtils::success_store_purchase, "Success! You received: ");
}

TEST(StringUtilsTexts, SceneNames) {
    struct Case {
        // A reference is enough, since the strings are static members and outlive the table.
        const std::string& actual;
        const char* expected;
    };
    // Scene names don't follow from their fields: scene_play_off gives GamePlay and scene_play_on
    // gives OnlinePlay. They must be compared as written, unusual spelling included.
    const Case cases[] = {
        {StringUtils::scene_main, "Main"},           {StringUtils::scene_level, "LevelSence"},
        {StringUtils::scene_play_off, "GamePlay"},   {StringUtils::scene_online_menu, "OnlineMenu"},
        {StringUtils::scene_play_on, "OnlinePlay"},  {StringUtils::scene_play_tutorial, "Help"},
        {StringUtils::scene_level_mission, "Level"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Some keys are shortened or written in another style, such as rt_1 for random_time_1 and listRank
// for list_rank. Deriving a key from its field name would therefore look in the wrong place.
TEST(StringUtilsTexts, KeyNamesThatDifferFromTheirFields) {
    struct Case {
        const std::string& actual;
        const char* expected;
    };
    const Case cases[] = {
        {StringUtils::str_numberContinueGame, "numberContinueGame"},
        {StringUtils::str_die_froze, "die_froze"},
        {StringUtils::number_star_level_classic, "number_star_level_classic"},
        {StringUtils::player_coin, "player_coin"},
        {StringUtils::random_time_1, "rt_1"},
        {StringUtils::random_time_5, "rt_5"},
        {StringUtils::count_random_time_3, "crt_3"},
        {StringUtils::random_time_offset_2, "rto_2"},
        {StringUtils::list_rank, "listRank"},
        {StringUtils::my_player_rank, "myPlayerRank"},
        {StringUtils::user_name, "userName"},
        {StringUtils::user_id, "userId"},
        {StringUtils::frozens_fixed, "frozens_fixed"},
        {StringUtils::time_notify_recover_energy, "time_notify_recover_energy"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// The labels listed on a StringUtils object show their own names; others keep theirs.
TEST(StringUtilsObject, ItsLabelsShowTheirOwnNames) {
    // The labels are picked from the list and not by searching the screen, so the unlisted one
    // keeps its text although it has the same parent.
    Engine engine;
    Node* screen = engine.createNode("Screen");
    Node* play = engine.createNode("Play", screen);
    play->add<Text>().text = "authored";
    Node* quit = engine.createNode("Quit", screen);
    quit->add<Text>().text = "authored";
    Node* other = engine.createNode("Other", screen);
    other->add<Text>().text = "kept";
    // A listed node without a text and a null entry are both part of the list on purpose: they
    // must be skipped without stopping the other labels.
    Node* bare = engine.createNode("NoText", screen);
    StringUtils* texts = screen->addBehaviour<StringUtils>();
    // Filled before the first frame, because the names are applied while that frame runs.
    texts->tranlateText = {play, quit, bare, nullptr};
    stepFrames(engine, 1);
    EXPECT_EQ(play->get<Text>()->text, "Play");
    EXPECT_EQ(quit->get<Text>()->text, "Quit");
    EXPECT_EQ(other->get<Text>()->text, "kept");
    // Skipping means that no text is added to the node either.
    EXPECT_EQ(bare->get<Text>(), nullptr);
}

}  // namespace
