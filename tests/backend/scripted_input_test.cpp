// Reading scripted input files and playing them on their frames.
#include "backend/sdl/scripted_input.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

using Kind = ScriptedEvent::Kind;

// Frame 12 is written before frame 3, so the events must come out sorted, while the two keys on
// frame 3 keep their written order. A line with no word after the frame number is a tap.
TEST(ScriptedInputTest, GoodLinesBecomeEventsInFrameOrder) {
    std::string error;
    auto script = ScriptedInput::parse(
        "# a comment\n"
        "\n"
        "12 640 360\n"
        "  3 key Escape   # trailing comment\n"
        "3 key h\n"
        "20 down 10.5 20\n"
        "21 move 11 20\n"
        "22 up 12 20\n",
        &error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptedEvent> expected = {
        {3, Kind::Key, 0, 0, "Escape"},  {3, Kind::Key, 0, 0, "h"},    {12, Kind::Tap, 640, 360, ""},
        {20, Kind::Down, 10.5f, 20, ""}, {21, Kind::Move, 11, 20, ""}, {22, Kind::Up, 12, 20, ""},
    };
    EXPECT_EQ(script->events(), expected);
}

// Frames are whole numbers from 1 up, and a tap has no keyword, so "5 tap 10 10" is refused.
TEST(ScriptedInputTest, ABadLineIsRefusedWithItsNumber) {
    const char* bad[] = {
        "x 10 10",     "0 10 10",
        "-3 10 10",    "5 10",
        "5 10 10 10",  "5 ten 10",
        "5 key",       "5 key Space",
        "5 key A B",   "5 down 10",
        "5 tap 10 10", "5 10 nan",
        "5.5 10 10",   "99999999999999999999 1 1",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::string error;
        // A good line goes first, so the reported number must be counted and cannot just be 1.
        auto script = ScriptedInput::parse(std::string("1 1 1\n") + line + "\n", &error);
        EXPECT_FALSE(script);
        // rfind with position 0 looks only at the start, so this asks for a prefix.
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
    }
}

TEST(ScriptedInputTest, AMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::load("/no/such/script.txt", &error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

// feed() queues what is due and beginFrame() makes it visible, so they are called in that order
// for each frame.
TEST(ScriptedInputTest, EventsArePlayedOnTheirFrames) {
    auto script = ScriptedInput::parse("2 100 50\n4 key A\n", nullptr);
    ASSERT_TRUE(script);
    Input input;
    script->feed(1, input);
    input.beginFrame();
    EXPECT_FALSE(input.touchBegan());
    script->feed(2, input);
    input.beginFrame();
    EXPECT_TRUE(input.touchBegan());
    // A tap begins and ends within the same frame.
    EXPECT_TRUE(input.touchEnded());
    EXPECT_FLOAT_EQ(input.touchPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(input.touchPosition().y, 50.0f);
    // A frame skipped over still gets its events played, late rather than never.
    script->feed(6, input);
    input.beginFrame();
    EXPECT_TRUE(input.keyDown("A"));
    // The key was due on frame 4 and was the last event, so nothing is left after frame 6.
    EXPECT_TRUE(script->isFinished());
}

}  // namespace
