// Tests of the game program "pairvale" run headless as a child process: frames, screenshots, flags
// and scripted input files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// Starts the game as a child process through the shell, without a display, and judges it by its
// exit code, its captured output and the files it leaves: a PNG or a JSON dump of its state. run()
// builds the quoted command, sends stdout and stderr to files and reads them back once the child
// has ended. Runs within a test share the fixture's folder and prefs.db, so a later run sees what
// an earlier one saved unless the test deletes it. The last test feeds one run's dump into the
// next as scripted touches.
struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// Inside single quotes the shell leaves everything alone except the quote itself, which is closed,
// escaped and reopened: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Bytes 00 00 05 00 give 5 << 8 = 1280. The caller must make sure that four bytes exist from the
// given offset.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    auto b = [&](std::size_t i) {
        // A plain char may be signed: without the first cast a byte such as 0xD0, the low half of
        // 720, would widen to a huge number.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

class GameProgramTest : public testing::Test {
  protected:
    // No display and no sound device reach the child: the game must not need them headless.
    GameRun run(const std::vector<std::string>& args) {
        std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + shellQuote(gameProgram());
        cmd += " --prefs " + shellQuote(dir_.file("prefs.db"));
        for (const std::string& a : args) cmd += " " + shellQuote(a);
        // Both names are reused by each run, so the output has to be read before the next one
        // starts.
        std::string out = dir_.file("stdout.txt"), err = dir_.file("stderr.txt");
        cmd += " >" + shellQuote(out) + " 2>" + shellQuote(err);
        int status = std::system(cmd.c_str());
        GameRun r;
        // system() returns a wait status, not an exit code. An abnormal end gives -1, or a code
        // above 128 when the shell reports a child's signal, so a crash matches neither the 0 nor
        // the 1 that tests expect.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFileBytes(out);
        r.err = readFileBytes(err);
        return r;
    }

    TempDir dir_;
};

TEST_F(GameProgramTest, RunsHeadlessFramesWithoutADisplay) {
    GameRun r = run({"--headless", "--frames", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(GameProgramTest, WritesAPngOfTheLastFrameAtTheWindowSize) {
    struct Case {
        std::vector<std::string> flags;
        std::uint32_t width, height;
    };
    const Case cases[] = {
        {{}, 1280, 720},
        {{"--size", "640x360"}, 640, 360},
        {{"--size", "720x1280"}, 720, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        std::string shot = dir_.file("shot.png");
        std::vector<std::string> args = {"--headless", "--frames", "2", "--screenshot", shot};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        GameRun r = run(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string png = readFileBytes(shot);
        // This has to stop the test on failure, since the checks below read fixed offsets up to
        // byte 23.
        ASSERT_GT(png.size(), 1000u) << "a frame with something on it does not compress to almost nothing";
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        // The 8 byte signature and a 4 byte chunk length come first, so the chunk type starts at
        // 12, the width at 16 and the height at 20.
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian(png, 16), c.width);
        EXPECT_EQ(bigEndian(png, 20), c.height);
    }
}

TEST_F(GameProgramTest, AScreenshotThatCannotBeWrittenFails) {
    // The folders in this path do not exist, and the run has to fail with the file's name instead
    // of ending as if the picture were there.
    GameRun r = run({"--headless", "--frames", "1", "--screenshot", dir_.file("missing/folder/shot.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("shot.png"), std::string::npos) << r.err;
}

TEST_F(GameProgramTest, BadFlagsExitWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Besides missing and non-numeric values the table holds near misses: a size with a valid
    // start and a third part, a zero width, and a seed above the 32-bit maximum of 4294967295.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames wants"},
        {{"--frames", "ten"}, "--frames wants"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--seed", "99999999999"}, "--seed wants"},
        {{"--size", "1280"}, "--size wants"},
        {{"--size", "0x720"}, "--size wants"},
        {{"--size", "1280x720x3"}, "--size wants"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--bench", "0"}, "--bench wants"},
        {{"--dump"}, "--dump needs a value"},
        {{"--level-file", "x.json"}, "--level-file needs --scene"},
        {{"--renderer", "gpu"}, "--renderer wants auto, software or accelerated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // With --headless in front, the flag under test is the only thing wrong with the call.
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        GameRun r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: pairvale"), std::string::npos);
    }
}

TEST_F(GameProgramTest, PacedFramesAreForHeadlessRunsAndStillStepASixtiethEach) {
    GameRun window = run({"--paced", "--frames", "2"});
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_NE(window.err.find("--paced needs --headless"), std::string::npos) << window.err;
    // The report counts every timed frame, each waited out in its own slot.
    GameRun paced = run({"--headless", "--paced", "--bench", "5"});
    ASSERT_EQ(paced.exitCode, 0) << paced.err;
    // Other text may come before the report. Searching for the last brace finds its start only
    // while the report is the last object printed and has no object nested in it.
    const std::string report = paced.out.substr(paced.out.rfind('{'));
    const nlohmann::json j = nlohmann::json::parse(report);
    EXPECT_EQ(j["frames"].get<int>(), 5);
}

TEST_F(GameProgramTest, ScriptedInputIsCheckedBeforeTheGameStarts) {
    std::string good = dir_.file("good.txt"), bad = dir_.file("bad.txt");
    // Each entry starts with its frame, followed by a tap position, a key or a down or up. The
    // comment and the blank line must be skipped, and six frames are enough to reach the last
    // entry, at frame 5.
    writeFileBytes(good, "# taps and keys\n2 640 360\n3 key Escape\n\n4 down 10 10\n5 up 10 10\n");
    writeFileBytes(bad, "2 640 360\n3 jump 1 2\n");
    GameRun ok = run({"--headless", "--frames", "6", "--input", good});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    GameRun refused = run({"--headless", "--frames", "6", "--input", bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("line 2"), std::string::npos) << refused.err;
    GameRun missing = run({"--headless", "--frames", "1", "--input", dir_.file("none.txt")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

TEST_F(GameProgramTest, TheDumpListsThePressableButtonsWhereATouchFindsThem) {
    std::string dump = dir_.file("state.json");
    GameRun r = run({"--headless", "--scene", "GamePlay", "--mode", "0", "--level", "1", "--frames", "5",
                     "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(readFileBytes(dump));
    std::map<std::string, nlohmann::json> byPath;
    // Indexing by path lets the test ask for a single button whatever the order of the dump; a
    // repeated path would keep only its last entry.
    for (const nlohmann::json& b : state["buttons"]) byPath[b["path"]] = b["pixel"];
    // The pause button in the top bar's top left corner, counted from the bottom left of a 1280 x 720
    // window at one pixel a dp: 60 design units in, 48 down, 0.6 dp each.
    ASSERT_TRUE(byPath.count("Canvas/TopBar/btn_Setting")) << state["buttons"].dump();
    // From the left 60 * 0.6 = 36; from the top 48 * 0.6 = 28.8, and 720 - 28.8 = 691.2, listed as
    // 691.
    EXPECT_EQ(byPath["Canvas/TopBar/btn_Setting"], nlohmann::json({36, 691}));
    // Buttons of hidden panels cannot be pressed, so they are not listed.
    EXPECT_FALSE(byPath.count("Canvas/pn_Setting/PauseBar/btnResume"));
}

}  // namespace

namespace {

// One window shape, the flags that ask for it and the values the dump should report. For the notch
// case, --safe-area 60,0,40,20 means left, top, right, bottom: x is 60, y is 20, the width 1170 -
// 60 - 40 = 1070 and the height 540 - 0 - 20 = 520.
struct PhoneRun {
    const char* name;
    std::vector<std::string> flags;
    int width, height;
    float scale;
    std::vector<float> safe;  // x, y, width, height in pixels, origin bottom-left
};

// On phone shapes, a notch kept clear and an upright window: the flags reach the screen, the board
// stays in the safe area and a player's two touches on a pair's pixels remove it.
TEST_F(GameProgramTest, OnPhoneShapesTheBoardKeepsToTheSafeAreaAndTouchesFindItsCells) {
    const PhoneRun runs[] = {
        {"on its side with a notch",
         {"--size", "1170x540", "--scale", "2.625", "--safe-area", "60,0,40,20"},
         1170,
         540,
         2.625f,
         {60, 20, 1070, 520}},
        {"upright", {"--size", "540x1170", "--scale", "2.625"}, 540, 1170, 2.625f, {0, 0, 540, 1170}},
    };
    for (const PhoneRun& p : runs) {
        SCOPED_TRACE(p.name);
        auto play = [&](std::vector<std::string> extra, const std::string& dump) {
            // Both runs have to start from the same empty store and the same seed; otherwise the
            // second could deal another board and the recorded pixels would miss their pair.
            std::remove(dir_.file("prefs.db").c_str());
            std::vector<std::string> args = {"--headless", "--scene", "GamePlay", "--mode", "0", "--level",
                                             "1",          "--seed",  "7",        "--dump", dump};
            args.insert(args.end(), p.flags.begin(), p.flags.end());
            args.insert(args.end(), extra.begin(), extra.end());
            return run(args);
        };
        GameRun first = play({"--frames", "200"}, dir_.file("before.json"));
        ASSERT_EQ(first.exitCode, 0) << first.err;
        nlohmann::json before = nlohmann::json::parse(readFileBytes(dir_.file("before.json")));
        EXPECT_EQ(before["window"]["width"], p.width);
        EXPECT_EQ(before["window"]["height"], p.height);
        EXPECT_FLOAT_EQ(before["window"]["scale"].get<float>(), p.scale);
        EXPECT_EQ(before["window"]["safe"], nlohmann::json(p.safe));
        const nlohmann::json& board = before["layout"]["board"];
        // Half a pixel of slack on each side allows for rounding in the layout without hiding a
        // real overlap.
        EXPECT_GE(board[0].get<float>(), p.safe[0] - 0.5f);
        EXPECT_GE(board[1].get<float>(), p.safe[1] - 0.5f);
        EXPECT_LE(board[0].get<float>() + board[2].get<float>(), p.safe[0] + p.safe[2] + 0.5f);
        EXPECT_LE(board[1].get<float>() + board[3].get<float>(), p.safe[1] + p.safe[3] + 0.5f);
        // The next line takes the first pair, so an empty list has to end the test here.
        ASSERT_FALSE(before["pairs"].empty());
        const nlohmann::json& pair = before["pairs"][0];
        std::string script;
        // Touches begin at the frame count of the first run, when the replayed board has come as
        // far as the dumped one. The second follows 15 frames later, at 215, and a run of 320
        // frames leaves over a hundred for the pair to go.
        int frame = 200;
        // Each end of the pair gives one script line of frame, x and y, in the same window pixels
        // that the dump uses.
        for (const nlohmann::json& end : pair) {
            script += std::to_string(frame) + " " + std::to_string(end["pixel"][0].get<int>()) + " " +
                      std::to_string(end["pixel"][1].get<int>()) + "\n";
            frame += 15;
        }
        writeFileBytes(dir_.file("touch.txt"), script);
        GameRun second =
            play({"--frames", "320", "--input", dir_.file("touch.txt")}, dir_.file("after.json"));
        ASSERT_EQ(second.exitCode, 0) << second.err;
        nlohmann::json after = nlohmann::json::parse(readFileBytes(dir_.file("after.json")));
        // Exactly two fewer shows that both touches hit their cells and that nothing else was
        // removed.
        EXPECT_EQ(after["tiles"].get<int>(), before["tiles"].get<int>() - 2);
    }
}

}  // namespace
