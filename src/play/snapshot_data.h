// The saved board of a run as checked values: what "map_data" holds, written to and read from its JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/int_grid.h"

class Map;

// One running timed generator as it was saved.
struct SnapshotAutoGen {
    float current_time = 0.0f;        // the generator's own elapsed time
    float current_clock_time = 0.0f;  // its clock's elapsed time
    int type = 0;                     // Const::AUTO_GEN_*
    float time_wait = 0.0f;
    float time_run = 0.0f;
    int row = 0, col = 0;  // the clock's cell; 0, 0 when it had none
    // A generator counts up to time_wait before each clock and keeps counting while the clock runs,
    // so the saved time alone says which of the two it was doing.
    bool isRunning() const { return current_time > time_wait; }
    friend bool operator==(const SnapshotAutoGen&, const SnapshotAutoGen&) = default;
};

struct SnapshotData {
    // One grid per board, row x col like the board's own; row 0 and column 0 are never saved and
    // read as -1, and so do the margin cells whatever the text held.
    std::vector<IntGrid> map_data;
    std::vector<IntGrid> map_frozen_data;
    std::vector<SnapshotAutoGen> auto_gen;
    int current_time = 0;  // the countdown's remaining whole seconds

    int boards() const { return static_cast<int>(map_data.size()); }

    // The board as it stands now; remainingSeconds is the countdown's (truncated, never below 0).
    static SnapshotData capture(const Map& board, int remainingSeconds);

    // Members in the order the game has always written them: "map_data", "map_frozen_data", "auto_gen",
    // "current_time"; rows 1 ... row - 1 and columns 1 ... col - 1 keyed by their decimal text.
    nlohmann::ordered_json toJson() const;
    std::string toText() const { return toJson().dump(); }

    // Checks the whole shape against a row x col board before anything is built from it: a text that
    // fails any check gives none and `error` names the member and the reason.
    static std::optional<SnapshotData> read(const nlohmann::ordered_json& data, int row, int col,
                                            std::string& error);
    static std::optional<SnapshotData> parse(const std::string& text, int row, int col, std::string& error);

    // Limits that keep a hostile text from costing much: nothing the game writes comes near them.
    static constexpr int kMaxBoards = 16;
    static constexpr int kMaxAutoGens = 256;
    static constexpr double kMaxSeconds = 1.0e6;

    friend bool operator==(const SnapshotData&, const SnapshotData&) = default;
};
