// A level file the play screen cannot set up: the player is sent back to the list with a notice, and
// nothing is played, logged or stored for it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game_play_fixture.h"
#include "platform/debug_log.h"

namespace play_test {
namespace {

struct UnplayableCase {
    const char* name;
    std::optional<std::string> text;  // none: the file is missing
};

std::string withoutBoards() {
    nlohmann::json root = nlohmann::json::parse(onePairLevel());
    root["list_map"] = nlohmann::json::array();
    return root.dump();
}

const UnplayableCase kUnplayable[] = {
    {"not_json", std::string("not json at all")},
    {"empty_file", std::string()},
    {"time_in_words", std::string(R"({"time_dead":"soon","time_star_1":1,"time_star_2":2,"time_star_3":3})")},
    // Reads as a level, but there is no board 0 to play on.
    {"no_board", withoutBoards()},
    {"missing_file", std::nullopt},
};

void PrintTo(const UnplayableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnplayableLevel : public GamePlayFixture, public ::testing::WithParamInterface<UnplayableCase> {
  protected:
    // The play screen's notices go to the developer log until the popups are in place.
    bool logged(const std::string& text) const {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> log;
};

TEST_P(UnplayableLevel, GoesBackToTheListWithANoticeAndStoresNothing) {
    if (GetParam().text) putLevel("Misson", 1, *GetParam().text);
    engine.scenes().registerScene("Level", [](Engine&, Node&) {});
    store.setInt("unlock_level", 4);
    setDebugLogSink([this](const std::string& line) { log.push_back(line); });
    open();
    EXPECT_EQ(engine.scenes().activeScene(), "Level");
    EXPECT_TRUE(logged("This level cannot be loaded."));
    // Long past any countdown: no loss is logged for a level that never started.
    stepSeconds(120.0);
    EXPECT_FALSE(store.hasKey("log_level_data")) << store.getString("log_level_data");
    EXPECT_EQ(stored("unlock_level"), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableLevel, ::testing::ValuesIn(kUnplayable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace play_test
