// The saved board: taken from the board, written as the game's JSON, and read back only once every
// member has been checked.
#include "play/snapshot_data.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "board/map.h"
#include "board/tile_codes.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "levels/level_rules.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "platform/json_depth.h"

using nlohmann::ordered_json;

namespace {

// Turns a running board into JSON and back. capture copies the tile grids, ice grids and
// generators of a Map into a SnapshotData, and toJson writes them as objects keyed by row and
// column number. In the other direction parse tests nesting depth, then syntax, and passes the
// value to read, which runs a Checker over the members in a fixed order. The first failure puts
// its message into the caller's error string and ends in nullopt, so a partly read board is not
// returned.
std::optional<std::int64_t> asInteger(const ordered_json& v) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        // A value above the int64 maximum would come out negative from the cast, so it counts as
        // no integer.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> asNumber(const ordered_json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // NaN has to stop here: the range test in Checker::seconds compares with < and >, both false
    // for NaN, and would let it through.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Whatever a level file may place: every tile id the level reader takes.
bool isBoardValue(std::int64_t v) {
    // The range is tested before the cast to int, because a large value could wrap into a valid
    // tile: 4294967297 would become 1.
    return v >= TileCode::kEmpty && v <= TileCode::kFixedStone && isBoardCode(static_cast<int>(v));
}

// Ice reads as "none" at or below 0 and as ice above; what the board itself holds is -1 and 97.
bool isIceValue(std::int64_t v) {
    return v >= TileCode::kEmpty && v <= TileCode::kFixedStone;
}

// Checks the parts of a saved game and fills the outputs as it goes. It holds a reference to the
// caller's string, which must outlive it. Callers stop at the first false, so that string keeps
// the first message; outputs may be half filled by then and have to be dropped.
class Checker {
  public:
    explicit Checker(std::string& error) : error_(error) {}

    bool fail(const std::string& message) {
        error_ = message;
        return false;
    }

    // One board of "map_data" or "map_frozen_data": exactly the rows 1 ... row - 1, each with exactly
    // the columns 1 ... col - 1, so a grid of another size never passes.
    bool grid(const ordered_json& board, const std::string& where, int row, int col, bool ice, IntGrid& out) {
        if (!board.is_object()) return fail(where + " is not an object");
        // The exact count together with a lookup of each key rules out extras: for row 10 there
        // must be nine entries, named "1" to "9". A stray "10" either breaks the count or takes
        // the place of a key that is then missing.
        if (static_cast<int>(board.size()) != row - 1)
            return fail(where + " has " + std::to_string(board.size()) + " rows, not " +
                        std::to_string(row - 1));
        // Row 0 and column 0 are not in the JSON, so they keep this -1.
        out = IntGrid(row, col, -1);
        for (int r = 1; r <= row - 1; ++r) {
            const std::string rowKey = std::to_string(r);
            auto line = board.find(rowKey);
            if (line == board.end()) return fail(where + " has no row " + rowKey);
            if (!line->is_object()) return fail(where + " row " + rowKey + " is not an object");
            if (static_cast<int>(line->size()) != col - 1)
                return fail(where + " row " + rowKey + " has " + std::to_string(line->size()) +
                            " columns, not " + std::to_string(col - 1));
            for (int c = 1; c <= col - 1; ++c) {
                const std::string colKey = std::to_string(c);
                const std::string cellName = where + " row " + rowKey + " column " + colKey;
                auto cell = line->find(colKey);
                if (cell == line->end()) return fail(cellName + " is missing");
                std::optional<std::int64_t> v = asInteger(*cell);
                if (!v) return fail(cellName + " is not an integer");
                if (ice ? !isIceValue(*v) : !isBoardValue(*v))
                    return fail(cellName + ": " + std::to_string(*v) +
                                (ice ? " is not an ice value" : " is not a board value"));
                out[r][c] = static_cast<int>(*v);
            }
        }
        return true;
    }

    // A negative expectedBoards leaves the count open from 1 to kMaxBoards; otherwise it must
    // match exactly, so that each board has its own ice grid.
    bool grids(const ordered_json& data, const char* member, int row, int col, bool ice,
               std::vector<IntGrid>& out, int expectedBoards) {
        auto it = data.find(member);
        if (it == data.end()) return fail(std::string("no \"") + member + "\"");
        if (!it->is_array()) return fail(std::string("\"") + member + "\" is not an array");
        const int n = static_cast<int>(it->size());
        // The count is bounded before resize, so the input cannot demand storage for more than
        // kMaxBoards grids.
        if (n < 1 || n > SnapshotData::kMaxBoards)
            return fail(std::string("\"") + member + "\" holds " + std::to_string(n) + " boards");
        if (expectedBoards >= 0 && n != expectedBoards)
            return fail(std::string("\"") + member + "\" holds " + std::to_string(n) +
                        " boards, \"map_data\" " + std::to_string(expectedBoards));
        out.resize(n);
        for (int i = 0; i < n; ++i)
            if (!grid((*it)[i], std::string(member) + "[" + std::to_string(i) + "]", row, col, ice, out[i]))
                return false;
        return true;
    }

    // Accepts whole and fractional numbers from 0 to kMaxSeconds, both ends included, and leaves
    // out untouched on failure.
    bool seconds(const ordered_json& obj, const char* member, const std::string& where, double& out) {
        auto it = obj.find(member);
        if (it == obj.end()) return fail(where + " has no \"" + member + "\"");
        std::optional<double> v = asNumber(*it);
        if (!v) return fail(where + " \"" + member + "\" is not a number");
        if (*v < 0.0 || *v > SnapshotData::kMaxSeconds)
            return fail(where + " \"" + member + "\" is out of range: " + it->dump());
        out = *v;
        return true;
    }

    // lo and hi are themselves allowed values. The comparison is made in 64 bits, so nothing is
    // narrowed until it is known to fit.
    bool integer(const ordered_json& obj, const char* member, const std::string& where, int lo, int hi,
                 int& out) {
        auto it = obj.find(member);
        if (it == obj.end()) return fail(where + " has no \"" + member + "\"");
        std::optional<std::int64_t> v = asInteger(*it);
        if (!v) return fail(where + " \"" + member + "\" is not an integer");
        if (*v < lo || *v > hi)
            return fail(where + " \"" + member + "\" is out of range: " + std::to_string(*v));
        out = static_cast<int>(*v);
        return true;
    }

    // An empty list is valid. An entry is appended only after all seven of its members pass, so
    // out never holds a partly read generator.
    bool autoGens(const ordered_json& data, int row, int col, std::vector<SnapshotAutoGen>& out) {
        auto it = data.find("auto_gen");
        if (it == data.end()) return fail("no \"auto_gen\"");
        if (!it->is_array()) return fail("\"auto_gen\" is not an array");
        if (it->size() > static_cast<std::size_t>(SnapshotData::kMaxAutoGens))
            return fail("\"auto_gen\" is too long");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const ordered_json& e = (*it)[i];
            const std::string where = "auto_gen[" + std::to_string(i) + "]";
            if (!e.is_object()) return fail(where + " is not an object");
            SnapshotAutoGen g;
            double t = 0.0;
            if (!seconds(e, "current_time", where, t)) return false;
            g.current_time = static_cast<float>(t);
            if (!seconds(e, "current_clock_time", where, t)) return false;
            g.current_clock_time = static_cast<float>(t);
            if (!integer(e, "type", where, Const::NOT_AUTO_GEN, Const::AUTO_GEN_FROZEN_AND_KOBBLE, g.type))
                return false;
            if (!seconds(e, "time_wait", where, t)) return false;
            g.time_wait = static_cast<float>(t);
            if (!seconds(e, "time_run", where, t)) return false;
            g.time_run = static_cast<float>(t);
            // The margin is on the board: a generator that never had a target keeps the cell 0, 0.
            if (!integer(e, "row", where, 0, row - 1, g.row)) return false;
            if (!integer(e, "col", where, 0, col - 1, g.col)) return false;
            out.push_back(g);
        }
        return true;
    }

  private:
    std::string& error_;
};

// A 10 by 8 grid gives rows "1" to "9", each with columns "1" to "7", the shape Checker::grid
// demands. ordered_json keeps that counting order; sorted as text, "10" would come before "2".
ordered_json gridJson(const IntGrid& g) {
    ordered_json board = ordered_json::object();
    for (int r = 1; r <= g.rows() - 1; ++r) {
        ordered_json line = ordered_json::object();
        for (int c = 1; c <= g.cols() - 1; ++c) line[std::to_string(c)] = g[r][c];
        board[std::to_string(r)] = std::move(line);
    }
    return board;
}

}  // namespace

SnapshotData SnapshotData::capture(const Map& board, int remainingSeconds) {
    SnapshotData s;
    for (std::size_t i = 0; i < board.MAP.size(); ++i) {
        const IntGrid& ids = board.MAP[i];
        // A board with no ice layer gets one of the same size filled with -1, because read insists
        // on as many ice grids as tile grids.
        IntGrid ice = i < board.MAP_FROZEN.size() ? board.MAP_FROZEN[i] : IntGrid(ids.rows(), ids.cols(), -1);
        for (int r = 1; r <= ids.rows() - 1; ++r)
            for (int c = 1; c <= ids.cols() - 1; ++c)
                if (ids[r][c] == Const::FROZEN_FIXED_ID)
                    CustomDebug::Log("ice id in the board grid at " + std::to_string(r) + "_" +
                                     std::to_string(c));
        s.map_data.push_back(ids);
        s.map_frozen_data.push_back(std::move(ice));
    }
    const LevelRules* rules = LevelRules::of(board);
    for (const AutoGenController* gen :
         rules ? rules->autoGen.listAutoGens : std::vector<AutoGenController*>{}) {
        // A generator without data has no type or times to save, so it is left out and the saved
        // list can be shorter than listAutoGens.
        if (!gen || !gen->autoGenData) continue;
        SnapshotAutoGen g;
        g.current_time = gen->currentTime;
        g.current_clock_time = gen->clockCountDown ? gen->clockCountDown->currentTime : 0.0f;
        g.type = gen->autoGenData->type;
        g.time_wait = gen->autoGenData->timeWait;
        g.time_run = gen->autoGenData->timeRun;
        if (gen->pos) {
            g.row = gen->pos->R;
            g.col = gen->pos->C;
        }
        s.auto_gen.push_back(g);
    }
    // A countdown below zero is stored as 0, since Checker::seconds refuses negative values: -2
    // would make the whole save unreadable.
    s.current_time = remainingSeconds < 0 ? 0 : remainingSeconds;
    return s;
}

// The member names are the ones read and Checker look up, so a rename has to be made on both
// sides.
ordered_json SnapshotData::toJson() const {
    ordered_json out = ordered_json::object();
    ordered_json ids = ordered_json::array();
    for (const IntGrid& g : map_data) ids.push_back(gridJson(g));
    ordered_json ice = ordered_json::array();
    for (const IntGrid& g : map_frozen_data) ice.push_back(gridJson(g));
    ordered_json gens = ordered_json::array();
    for (const SnapshotAutoGen& g : auto_gen) {
        ordered_json e = ordered_json::object();
        e["current_time"] = g.current_time;
        e["current_clock_time"] = g.current_clock_time;
        e["type"] = g.type;
        e["time_wait"] = g.time_wait;
        e["time_run"] = g.time_run;
        e["row"] = g.row;
        e["col"] = g.col;
        gens.push_back(std::move(e));
    }
    out["map_data"] = std::move(ids);
    out["map_frozen_data"] = std::move(ice);
    out["auto_gen"] = std::move(gens);
    out["current_time"] = current_time;
    return out;
}

// The caller's row and col decide the size, margin included; the saved grids are only compared
// with them.
std::optional<SnapshotData> SnapshotData::read(const ordered_json& data, int row, int col,
                                               std::string& error) {
    Checker check(error);
    // The inner cells are 1 to row - 2 and 1 to col - 2, so 3 is the smallest size that has one.
    if (row < 3 || col < 3) {
        check.fail("no board of " + std::to_string(row) + " x " + std::to_string(col) + " to read into");
        return std::nullopt;
    }
    if (!data.is_object()) {
        check.fail("the saved game is not a JSON object");
        return std::nullopt;
    }
    SnapshotData s;
    if (!check.grids(data, "map_data", row, col, false, s.map_data, -1)) return std::nullopt;
    // Must follow map_data, whose number of boards is the count expected here.
    if (!check.grids(data, "map_frozen_data", row, col, true, s.map_frozen_data, s.boards()))
        return std::nullopt;
    // Ice stands on tiles only; the loader empties a cell with -1 whatever its ice says.
    for (int i = 0; i < s.boards(); ++i)
        for (int r = 1; r <= row - 2; ++r)
            for (int c = 1; c <= col - 2; ++c) {
                // The loops stop before the last row and column: on a 10 by 8 board, rows 1 to 8
                // and columns 1 to 6 are compared.
                const int v = s.map_data[i][r][c];
                if (s.map_frozen_data[i][r][c] > 0 && isStoneCode(v)) {
                    check.fail("map_frozen_data[" + std::to_string(i) + "] row " + std::to_string(r) +
                               " column " + std::to_string(c) + ": ice on a stone");
                    return std::nullopt;
                }
            }
    if (!check.autoGens(data, row, col, s.auto_gen)) return std::nullopt;
    double remaining = 0.0;
    if (!check.seconds(data, "current_time", "the saved game", remaining)) return std::nullopt;
    // Fractions are cut off: 12.9 saved seconds become 12.
    s.current_time = static_cast<int>(remaining);
    return s;
}

std::optional<SnapshotData> SnapshotData::parse(const std::string& text, int row, int col,
                                                std::string& error) {
    if (!jsonNestingWithin(text)) {
        error = "the saved game nests deeper than " + std::to_string(kMaxJsonDepth);
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value instead of a throw, so a damaged
    // save ends in nullopt like the other failures.
    ordered_json data = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (data.is_discarded()) {
        error = "the saved game is not JSON";
        return std::nullopt;
    }
    return read(data, row, col, error);
}
