// The level checker: board filling's kinds tables applied to a level file, and the file's own sanity.
#include "levels/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "persistence/const.h"

namespace {

// Checks a level that has been read and returns the first problem as a sentence, or nullopt when
// it finds none. Both entry points share the time, placement and rule checks; checkLevelSoundness
// adds a count of tiles that needs no play mode, while checkLevelLimits deals each board through
// planFill with the tables its mode may use. Placement runs before the counting because the tile
// counts subtract list sizes, which is right only when each listed block has a playable cell of
// its own. levelRolesOfPath tells which modes and levels a file path stands for.
constexpr int kRows = 12;
constexpr int kCols = 18;

// Whole values print without decimals, so 90 gives "90" and 12.5 gives "12.5". The 1e9 bound keeps
// the cast inside the range of long long; larger values, infinities and NaN go through %g.
std::string seconds(float s) {
    if (s == std::floor(s) && std::fabs(s) < 1e9f) return std::to_string(static_cast<long long>(s));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
    return buf;
}

std::string roleName(int modePlay, int level) {
    const char* kind = modePlay == 0 ? "mission" : modePlay == 1 ? "classic" : "major";
    return std::string(kind) + " level " + std::to_string(level);
}

// One kinds table a mode may fill the board with, and whether the board must then clear.
struct TableCase {
    bool tutorialDone;
    bool mustClear;
    std::string who;
};

std::vector<TableCase> tablesOf(int modePlay, int level) {
    std::string who = roleName(modePlay, level);
    // Only classic play reads the guidance flag, so the false given here changes nothing for the
    // other modes.
    if (modePlay != 1) return {{false, true, who}};
    // Without finished guidance classic play uses 20 kinds. A run restarts at level 1 and the
    // guidance ends with its ninth pair, so only level 1 is ever played that way to the end.
    return {{true, true, who}, {false, level == 1, who + " before the classic guidance ends"}};
}

std::optional<std::string> checkTimes(const LevelData& d) {
    // The tests are negated comparisons so that NaN fails them too: any comparison with NaN is
    // false.
    if (!(d.time_dead > 0.0f))
        return "\"time_dead\" " + seconds(d.time_dead) + " is not a positive number of seconds";
    if (!(d.time_star3 > 0.0f))
        return "\"time_star_3\" " + seconds(d.time_star3) + " is not a positive number of seconds";
    // The countdown takes time_star_3 as the elapsed time after which the first star goes, then
    // time_star_2, then time_star_1: anything but rising limits loses every star at once.
    if (!(d.time_star3 < d.time_star2))
        return "\"time_star_3\" " + seconds(d.time_star3) + " must be below \"time_star_2\" " +
               seconds(d.time_star2) + ": the countdown loses the first star after time_star_3 seconds";
    if (!(d.time_star2 < d.time_star1))
        return "\"time_star_2\" " + seconds(d.time_star2) + " must be below \"time_star_1\" " +
               seconds(d.time_star1) + ": the countdown loses the second star after time_star_2 seconds";
    // The last star may go exactly when time runs out: limits of 60, 120 and 180 with a time_dead
    // of 180 pass.
    if (!(d.time_star1 <= d.time_dead))
        return "\"time_star_1\" " + seconds(d.time_star1) + " is beyond \"time_dead\" " +
               seconds(d.time_dead);
    return std::nullopt;
}

// Stones, hand-placed tiles and ice of board k: each on its own playable cell, ice only over tiles.
std::optional<std::string> checkPlacement(const LevelData& d, int k) {
    const IntGrid& shape = d.list_shape[k];
    const std::string board = "board " + std::to_string(k);
    // One grid shared by both stone lists and the hand-placed tiles, so a cell named in two of
    // them is caught as well as one named twice in the same list.
    IntGrid taken(kRows, kCols, 0);
    auto place = [&](const Vec2& c, const char* key) -> std::optional<std::string> {
        // The bounds test must come first, as the lookup after it needs a cell inside the grid.
        // Only the value 1 passes, so a locked cell, marked 2, cannot take a listed block.
        if (!shape.contains(c.R, c.C) || shape[c.R][c.C] != 1)
            return std::string("\"") + key + "\" cell " + c.Print() + " is not a playable cell of " + board;
        if (taken[c.R][c.C] != 0)
            return std::string("\"") + key + "\" cell " + c.Print() + " already holds a block";
        taken[c.R][c.C] = 1;
        return std::nullopt;
    };
    for (const Vec2& c : d.list_block_stone_fixed)
        if (auto e = place(c, "stones_fixed")) return e;
    for (const Vec2& c : d.list_block_stone_moving)
        if (auto e = place(c, "stones_moving")) return e;
    for (const Vector3& v : d.list_block_kobble_fixed) {
        // x is the row, y the column and z the tile id, all cut to whole numbers: (2, 5, 7) is
        // kind 7 at row 2, column 5.
        Vec2 c(static_cast<int>(v.x), static_cast<int>(v.y));
        if (auto e = place(c, "kobble_fixed")) return e;
        int id = static_cast<int>(v.z);
        if (id >= kTilePictureKinds)
            return "\"kobble_fixed\" cell " + c.Print() + " has id " + std::to_string(id) + ", beyond the " +
                   std::to_string(kTilePictureKinds) + " tile pictures";
    }
    // Ice gets a grid of its own because it may lie over a hand-placed tile, which the taken grid
    // would refuse.
    IntGrid iced(kRows, kCols, 0);
    for (const Vec2& c : d.list_block_frozen_fixed) {
        if (!shape.contains(c.R, c.C) || shape[c.R][c.C] != 1)
            return "\"frozens_fixed\" cell " + c.Print() + " is not a playable cell of " + board;
        bool stone = std::find(d.list_block_stone_fixed.begin(), d.list_block_stone_fixed.end(), c) !=
                         d.list_block_stone_fixed.end() ||
                     std::find(d.list_block_stone_moving.begin(), d.list_block_stone_moving.end(), c) !=
                         d.list_block_stone_moving.end();
        if (stone) return "\"frozens_fixed\" cell " + c.Print() + " puts ice on a stone";
        if (iced[c.R][c.C] != 0) return "\"frozens_fixed\" cell " + c.Print() + " is listed twice";
        iced[c.R][c.C] = 1;
    }
    return std::nullopt;
}

std::optional<std::string> checkFilling(const LevelData& d, int k, int modePlay, int level,
                                        const TableCase& t) {
    const IntGrid& shape = d.list_shape[k];
    int locked = 0;
    for (int r = 0; r < shape.rows(); ++r)
        for (int c = 0; c < shape.cols(); ++c) locked += shape[r][c] == 2;
    const int handPlaced = static_cast<int>(d.list_block_kobble_fixed.size());
    // What is left for random dealing: 100 entries in list_shape2 with 4 stones and 6 hand-placed
    // tiles give 90.
    const int tk = static_cast<int>(d.list_shape2[k].size()) -
                   static_cast<int>(d.list_block_stone_fixed.size()) -
                   static_cast<int>(d.list_block_stone_moving.size()) - handPlaced;
    const int T = fillKinds(modePlay, level, t.tutorialDone);
    const std::string who = t.who + (d.numberMap() > 1 ? ", board " + std::to_string(k) : "") + ": ";
    const std::string kinds = std::to_string(T) + " kinds";

    if (locked > T) return who + std::to_string(locked) + " locked cells, more than the " + kinds;

    // Hand-placed tiles and pool ids are counted together because parity matters for the whole
    // board: one hand-placed tile of a kind the pool deals four times makes five, which fails.
    std::map<int, int> count;
    for (const Vector3& v : d.list_block_kobble_fixed) count[static_cast<int>(v.z)] += 1;
    // A board laid out by hand alone draws nothing from the pool.
    const bool handMade = tk == 0 && locked == 0;
    // For a board made by hand the plan stays empty with temp2 at 0, so the pool tests below pass
    // and only the hand-placed counts decide.
    FillPlan plan;
    if (!handMade) {
        if (tk < 2 * T)
            return who + std::to_string(tk) + " random tiles, fewer than two for each of the " + kinds;
        // At mission level 5, 30 random tiles and 8 kinds give no six-copy kinds and (30 - 16) / 2
        // = 7 four-copy kinds; the last kind gets a pair, and 28 + 2 fills the board exactly.
        plan = planFill(modePlay, level, tk, t.tutorialDone);
        for (int id : plan.pool) {
            if (id < 0) return who + "the tile pool would hold the id " + std::to_string(id);
            count[id] += 1;
        }
    }
    // A table that is not played to the end only has to be dealt, so the tests for clearing the
    // board and for the picture range are skipped.
    if (!t.mustClear) return std::nullopt;

    // The pool deals sixes, fours and pairs, so an odd total leaves an odd surplus: 31 tiles at
    // mission level 5 fill 30 cells, and the last one becomes a lone kind 8.
    if (!handMade && tk % 2 != 0)
        return who + "an odd number of random tiles (" + std::to_string(tk) +
               ") leaves one kind with a single tile";
    // Happens when the six-copy kinds push the split too far. Mission level 1 with 40 random tiles
    // has 6 kinds, two of them dealt six times; (40 - 12 - 12) / 2 = 8 more are dealt four times,
    // so the pool holds 12 + 32 = 44 ids and temp2 is -4.
    if (plan.temp2 < 0)
        return who + "the tile pool holds " + std::to_string(-plan.temp2) + " more ids than the " +
               std::to_string(tk) + " random cells, so kinds would be left with odd counts";
    // The map is ordered by id, so the lowest failing kind is the one reported.
    for (const auto& [id, n] : count) {
        if (n % 2 != 0)
            return who + "kind " + std::to_string(id) + " would stand " + std::to_string(n) +
                   " times on the board, an odd count";
        if (id >= kTilePictureKinds)
            return who + "kind " + std::to_string(id) + " is beyond the " +
                   std::to_string(kTilePictureKinds) + " tile pictures";
    }
    return std::nullopt;
}

std::optional<std::string> checkRules(const LevelData& d) {
    for (size_t i = 0; i < d.list_constraint.size(); ++i) {
        const ConstraintData& c = d.list_constraint[i];
        std::string at = "constraint " + std::to_string(i) + ": ";
        if (c.direction < Const::DIRECTION_NONE || c.direction > Const::DIRECTION_DOWN)
            return at + "direction " + std::to_string(c.direction) + " is not a rule";
        // The outer ring is the margin, which leaves rows 1 to 10 and columns 1 to 16 for both
        // corners.
        for (const Vec2& v : {c.cell1, c.cell2})
            if (v.R < 1 || v.C < 1 || v.R > kRows - 2 || v.C > kCols - 2)
                return at + "corner " + v.Print() + " lies on the margin, where no tile may slide";
    }
    for (size_t i = 0; i < d.list_reward.size(); ++i) {
        const RewardData& r = d.list_reward[i];
        std::string at = "reward " + std::to_string(i) + ": ";
        if (r.type < Const::REWARD_HINT || r.type > Const::REWARD_ENERGY)
            return at + "type " + std::to_string(r.type) + " is not a reward";
        if (r.number < 1) return at + "pays " + std::to_string(r.number);
        const int p[4] = {r.probability0, r.probability1, r.probability2, r.probability3};
        // Equal neighbours are allowed: 10, 20, 20, 60 passes, while 10, 30, 20, 60 fails at
        // probability2.
        for (int s = 0; s < 4; ++s) {
            if (p[s] < 0 || p[s] > 60)
                return at + "\"probability" + std::to_string(s) + "\" " + std::to_string(p[s]) +
                       " is not a chance out of 60";
            if (s > 0 && p[s] < p[s - 1])
                return at + "\"probability" + std::to_string(s) + "\" is below \"probability" +
                       std::to_string(s - 1) + "\": more stars must never pay less often";
        }
    }
    for (size_t i = 0; i < d.list_auto_gen.size(); ++i) {
        const AutoGenData& g = d.list_auto_gen[i];
        std::string at = "auto_gen " + std::to_string(i) + ": ";
        if (g.type < Const::NOT_AUTO_GEN || g.type > Const::AUTO_GEN_FROZEN_AND_KOBBLE)
            return at + "type " + std::to_string(g.type) + " is not a generator";
        // An entry of type NOT_AUTO_GEN may leave its times at zero, since they are tested only
        // for the other types.
        if (g.type != Const::NOT_AUTO_GEN && !(g.timeWait > 0.0f && g.timeRun > 0.0f))
            return at + "\"time_gen_wait\" and \"time_gen\" must be positive";
    }
    return std::nullopt;
}

}  // namespace

std::vector<LevelRole> levelRolesOfPath(const std::string& path) {
    std::filesystem::path p(path);
    const std::string name = p.filename().string();
    const std::string folder = p.parent_path().filename().string();
    const std::string head = "level", tail = ".json";
    // The length test also refuses a bare "level.json", so the digits taken below are never empty.
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return {};
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    // The game writes numbers without leading zeros, so "level07.json" is never read.
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return {};
    // At most nine digits get here, so the value fits an int and stoi cannot throw.
    const int n = std::stoi(digits);
    if (folder == "Misson") return {{0, n}};
    // A classic file serves two modes: level5.json is classic level 5 and also mission level 80.
    // Folder names are compared exactly, spelling and case included.
    if (folder == "Classic") return {{1, n}, {0, n + 75}};
    if (folder == "Major") return {{2, n}};
    return {};
}

std::optional<std::string> checkLevelSoundness(const LevelData& data) {
    if (!data.isValid()) return data.error().empty() ? std::string("the level was not read") : data.error();
    if (data.numberMap() == 0) return "no board in \"list_map\"";
    if (auto e = checkTimes(data)) return e;
    // The stone, tile and ice lists belong to the level and not to one board, so each listed cell
    // must be playable on every board.
    for (int k = 0; k < data.numberMap(); ++k)
        if (auto e = checkPlacement(data, k)) return e;
    // Tiles leave in pairs: whatever the kinds, an odd count on a board is never cleared.
    for (int k = 0; k < data.numberMap(); ++k) {
        const IntGrid& shape = data.list_shape[k];
        // Starts below zero to take the stones off. Hand-placed tiles stay in, since they must be
        // paired too: 100 cells marked 1 or 2 with 3 stones give 97, which fails.
        int tiles =
            -static_cast<int>(data.list_block_stone_fixed.size() + data.list_block_stone_moving.size());
        for (int r = 0; r < shape.rows(); ++r)
            for (int c = 0; c < shape.cols(); ++c) tiles += shape[r][c] == 1 || shape[r][c] == 2;
        if (tiles % 2 != 0)
            return "board " + std::to_string(k) + ": an odd number of tiles (" + std::to_string(tiles) +
                   ") can never be cleared";
    }
    return checkRules(data);
}

std::optional<std::string> checkLevelLimits(const LevelData& data, int modePlay, int level) {
    if (!data.isValid()) return data.error().empty() ? std::string("the level was not read") : data.error();
    // Must come before tablesOf, because roleName and the table choice would treat any other mode
    // as major play.
    if (modePlay < 0 || modePlay > 2)
        return "play mode " + std::to_string(modePlay) + " reads no level files";
    if (data.numberMap() == 0) return "no board in \"list_map\"";
    if (auto e = checkTimes(data)) return e;
    for (int k = 0; k < data.numberMap(); ++k)
        if (auto e = checkPlacement(data, k)) return e;
    // Each board is dealt under each table of the mode, so a classic level has to pass both with
    // and without finished guidance.
    for (int k = 0; k < data.numberMap(); ++k)
        for (const TableCase& t : tablesOf(modePlay, level))
            if (auto e = checkFilling(data, k, modePlay, level, t)) return e;
    return checkRules(data);
}
