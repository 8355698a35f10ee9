// LevelData: choosing the level file, reading it into checked lists, and the reward draw.
#include "levels/level_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "board/tile_codes.h"
#include "persistence/custom_debug.h"
#include "persistence/play_modes.h"
#include "persistence/string_utils.h"
#include "platform/decimal_text.h"
#include "platform/json_depth.h"
#include "platform/resources.h"

using nlohmann::json;

namespace {

// Both counts include the margin ring, so playable cells run over rows 1 to 10 and columns 1 to
// 16. The messages in readShape and kMaxCellList in the header spell out 12 and 18 themselves and
// have to change along with these.
constexpr int kRows = 12;
constexpr int kCols = 18;

// An integer value as the game's reader takes it: a whole number, written 3 or 3.0; anything else is 0.
int intOf(const json& v) {
    if (v.is_number_integer()) {
        // Read wide first: 3000000000 then fails the range test and gives 0, where a direct read
        // as int would cut it down to some other number.
        long long n = v.get<long long>();
        return n < INT32_MIN || n > INT32_MAX ? 0 : static_cast<int>(n);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The range test has to come before the cast, because converting a double that does not
        // fit an int is undefined. 3.0 passes as 3, while 3.5 differs from its floor and falls
        // through to 0.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0) return static_cast<int>(d);
    }
    return 0;
}

// A missing key and a written 0 look the same to the caller. For cells this does no harm: without
// a "row" the cell lands on row 0, which readCell refuses as margin.
int readInt(const json& obj, const char* key) {
    if (!obj.is_object()) return 0;
    auto it = obj.find(key);
    return it == obj.end() ? 0 : intOf(*it);
}

// A time: a JSON number or decimal text that fits a float; nothing when missing or anything else.
std::optional<float> readSeconds(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    double d = 0.0;
    if (it->is_number()) {
        d = it->get<double>();
    } else if (it->is_string()) {
        // Decimal text only ("90", "60.5", "-.5e1"): no hexadecimal, no "inf" or "nan", no padding.
        // The files may also sign a number with '+'.
        std::string_view s = it->get_ref<const std::string&>();
        // The sign is dropped only in front of a digit or a point, so "+5" is parsed as "5", but
        // "+-5" and a lone "+" reach parseDecimal unchanged.
        if (s.size() > 1 && s[0] == '+' && (std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.'))
            s.remove_prefix(1);
        std::optional<double> read = parseDecimal(s);
        if (!read) return std::nullopt;
        d = *read;
    } else {
        return std::nullopt;
    }
    // Finite as the float the game keeps, not only as the double read.
    if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d))) return std::nullopt;
    return static_cast<float>(d);
}

// A list that is missing or of another type counts as empty, not as a problem. The empty array is
// static because a reference is returned; otherwise the result points into obj and lives only as
// long as it does.
const json& arrayOrEmpty(const json& obj, const char* key) {
    static const json empty = json::array();
    if (!obj.is_object()) return empty;
    auto it = obj.find(key);
    return it != obj.end() && it->is_array() ? *it : empty;
}

// What is wrong with a level file (without its name), or nothing. Each step of the reading below
// stops at the first problem; the lists a failed read filled are cleared by the caller.
using Problem = std::optional<std::string>;

// Names an entry for the messages, for example "list_map[0] constraint[2]".
std::string cellList(const std::string& at, const char* key, std::size_t i) {
    return at + " " + key + "[" + std::to_string(i) + "]";
}

Problem readRoot(const std::string& text, json& root) {
    // Size and nesting are tested on the raw text, before the parser builds anything from it.
    if (text.size() > LevelData::kMaxFileBytes)
        return "the file has " + std::to_string(text.size()) + " bytes, at most " +
               std::to_string(LevelData::kMaxFileBytes);
    if (!jsonNestingWithin(text)) return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next line turns into a problem.
    root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "not a JSON object";
    return std::nullopt;
}

Problem readTimes(const json& root, LevelData& d) {
    // Keys and fields are paired by position, so both arrays must keep the same order. Zero,
    // negative or badly ordered times pass here; only their presence and form are tested.
    const char* timeKeys[] = {"time_dead", "time_star_1", "time_star_2", "time_star_3"};
    float* times[] = {&d.time_dead, &d.time_star1, &d.time_star2, &d.time_star3};
    for (int i = 0; i < 4; ++i) {
        auto t = readSeconds(root, timeKeys[i]);
        if (!t) return std::string("\"") + timeKeys[i] + "\" is missing or not a number";
        *times[i] = *t;
    }
    return std::nullopt;
}

// Every list within its limit, before anything of them is read.
Problem checkListSizes(const json& root, LevelData&) {
    // A list of exactly the limit still passes. The LevelData parameter of this step is unused,
    // but it gives the function the signature that the loop in parse() needs.
    auto tooMany = [](const json& list, std::size_t most, const std::string& field) -> Problem {
        if (list.size() <= most) return std::nullopt;
        return field + " has " + std::to_string(list.size()) + " entries, at most " + std::to_string(most);
    };
    const json& boards = arrayOrEmpty(root, "list_map");
    if (Problem p = tooMany(boards, LevelData::kMaxBoards, "\"list_map\"")) return p;
    if (Problem p = tooMany(arrayOrEmpty(root, "reward"), LevelData::kMaxRewards, "\"reward\"")) return p;
    if (Problem p = tooMany(arrayOrEmpty(root, "auto_gen"), LevelData::kMaxGenerators, "\"auto_gen\""))
        return p;
    // The number of boards is already known to be within its limit here. A board that is not an
    // object shows only empty lists and is refused later by readBoards. "shape" is left out
    // because readShape bounds it by the grid.
    for (size_t k = 0; k < boards.size(); ++k)
        for (const char* list :
             {"constraint", "kobble_fixed", "stones_fixed", "stones_moving", "frozens_fixed"})
            if (Problem p = tooMany(arrayOrEmpty(boards[k], list), LevelData::kMaxCellList,
                                    "list_map[" + std::to_string(k) + "] \"" + list + "\""))
                return p;
    return std::nullopt;
}

// A cell the board would index, inside the playable ring: blocks and tiles stand there, and a
// rule reaching the ring would slide tiles onto it, which must stay empty.
Problem readCell(const json& o, const std::string& where, Vec2& out) {
    if (!o.is_object()) return where + " is not an object";
    out = Vec2(readInt(o, "row"), readInt(o, "col"));
    // The second test alone would refuse these cells too; the first one only gives a clearer
    // message. Row 12 is outside the board, row 11 is on its margin and row 10 is accepted.
    if (out.R < 0 || out.C < 0 || out.R > kRows - 1 || out.C > kCols - 1)
        return where + " cell " + out.Print() + " is outside the board";
    if (out.R < 1 || out.C < 1 || out.R > kRows - 2 || out.C > kCols - 2)
        return where + " cell " + out.Print() + " is outside the board, on its margin";
    return std::nullopt;
}

// The board's outline: 1 a cell that gets a tile, 2 one that may; any other value is no cell.
Problem readShape(const json& board, const std::string& at, LevelData& d) {
    // The grid starts as all 0, so rows or values the file leaves out are simply no cells.
    IntGrid shape(kRows, kCols, 0);
    std::vector<int> playable;
    const json& rows = arrayOrEmpty(board, "shape");
    // Row and value counts must be checked before the loops below use them as indices into the 12
    // by 18 grid.
    if (rows.size() > static_cast<size_t>(kRows))
        return at + " \"shape\" has " + std::to_string(rows.size()) + " rows, at most 12";
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& values = arrayOrEmpty(rows[i], "shape_row");
        if (values.size() > static_cast<size_t>(kCols))
            return at + " \"shape\" row " + std::to_string(i) + " has " + std::to_string(values.size()) +
                   " values, at most 18";
        for (size_t j = 0; j < values.size(); ++j) {
            int v = intOf(values[j]);
            if (v == 1 || v == 2) {
                // Only 1 and 2 are refused on the margin; other values there are ignored like
                // anywhere else.
                bool margin = i == 0 || j == 0 || i == kRows - 1 || j == kCols - 1;
                if (margin)
                    return at + " \"shape\" puts a tile on the margin at (" + std::to_string(i) + "," +
                           std::to_string(j) + ")";
                shape[static_cast<int>(i)][static_cast<int>(j)] = v;
                // Only the cells that surely get a tile are counted, one entry each and without a
                // position, so the size of this list is their number. A shape with twenty 1s and
                // three 2s gives 20 entries.
                if (v == 1) playable.push_back(1);
            }
        }
    }
    // Both lists grow by one for each board, even one without a shape, so the same index means the
    // same board in both and numberMap() equals the number of boards.
    d.list_shape.push_back(shape);
    d.list_shape2.push_back(playable);
    return std::nullopt;
}

Problem readConstraints(const json& board, const std::string& at, LevelData& d) {
    const json& constraints = arrayOrEmpty(board, "constraint");
    for (size_t i = 0; i < constraints.size(); ++i) {
        std::string where = cellList(at, "constraint", i);
        const json& c = constraints[i];
        // This has to come first, since value() below throws on anything but an object.
        if (!c.is_object()) return where + " is not an object";
        Vec2 a, b;
        // A missing corner becomes an empty object, reads as cell (0,0) and is refused as margin.
        if (Problem p = readCell(c.value("cell1", json::object()), where + " cell1", a)) return p;
        if (Problem p = readCell(c.value("cell2", json::object()), where + " cell2", b)) return p;
        // The corners stay in the order written, and the direction is not checked. Rules of all
        // boards go into one list that does not record their board; the lists of tiles and blocks
        // work the same way.
        d.list_constraint.emplace_back(readInt(c, "direction"), a, b);
    }
    return std::nullopt;
}

Problem readFixedTiles(const json& board, const std::string& at, LevelData& d) {
    const json& fixedTiles = arrayOrEmpty(board, "kobble_fixed");
    for (size_t i = 0; i < fixedTiles.size(); ++i) {
        std::string where = cellList(at, "kobble_fixed", i);
        Vec2 cell;
        if (Problem p = readCell(fixedTiles[i], where, cell)) return p;
        int id = readInt(fixedTiles[i], "id");
        if (!isTileCode(id)) return where + " id " + std::to_string(id) + " is not a tile id";
        // Packed as x = row, y = column, z = tile id; outline() relies on this order when it reads
        // x and y back.
        d.list_block_kobble_fixed.emplace_back(static_cast<float>(cell.R), static_cast<float>(cell.C),
                                               static_cast<float>(id));
    }
    return std::nullopt;
}

// Stones and ice; the immovable ones (fixed stones, ice) also go to the list of both.
Problem readBlocks(const json& board, const std::string& at, LevelData& d) {
    // The first bad cell ends the whole step, with the cells before it already stored; fail()
    // clears them afterwards.
    auto readCells = [&](const char* key, std::vector<Vec2>& out, bool alsoImmovable) -> Problem {
        const json& cells = arrayOrEmpty(board, key);
        for (size_t i = 0; i < cells.size(); ++i) {
            Vec2 cell;
            if (Problem p = readCell(cells[i], cellList(at, key, i), cell)) return p;
            out.push_back(cell);
            if (alsoImmovable) d.list_block_stone_and_frozen.push_back(cell);
        }
        return std::nullopt;
    };
    if (Problem p = readCells("stones_fixed", d.list_block_stone_fixed, true)) return p;
    // Moving stones stay out of the combined list, which holds only what cannot slide.
    if (Problem p = readCells("stones_moving", d.list_block_stone_moving, false)) return p;
    return readCells("frozens_fixed", d.list_block_frozen_fixed, true);
}

Problem readBoards(const json& root, LevelData& d) {
    const json& boards = arrayOrEmpty(root, "list_map");
    for (size_t k = 0; k < boards.size(); ++k) {
        const json& board = boards[k];
        std::string at = "list_map[" + std::to_string(k) + "]";
        if (!board.is_object()) return at + " is not an object";
        // The four steps need identical signatures to stand in one braced list, and the first
        // problem ends the reading of all boards.
        for (auto step : {readShape, readConstraints, readFixedTiles, readBlocks})
            if (Problem p = step(board, at, d)) return p;
    }
    return std::nullopt;
}

Problem readRewards(const json& root, LevelData& d) {
    const json& rewards = arrayOrEmpty(root, "reward");
    for (size_t i = 0; i < rewards.size(); ++i) {
        const json& r = rewards[i];
        if (!r.is_object()) return "reward[" + std::to_string(i) + "] is not an object";
        // The values fill RewardData by position, so their order must follow its fields. A missing
        // probability reads as 0, and getReward then pays nothing for that star count.
        d.list_reward.push_back({readInt(r, "type"), readInt(r, "number"), readInt(r, "probability0"),
                                 readInt(r, "probability1"), readInt(r, "probability2"),
                                 readInt(r, "probability3")});
    }
    return std::nullopt;
}

Problem readGenerators(const json& root, LevelData& d) {
    const json& gens = arrayOrEmpty(root, "auto_gen");
    for (size_t i = 0; i < gens.size(); ++i) {
        const json& g = gens[i];
        if (!g.is_object()) return "auto_gen[" + std::to_string(i) + "] is not an object";
        // A missing time reads as 0 (the checker asks for positive ones); one that is there must read.
        float times[2] = {0.0f, 0.0f};
        const char* keys[2] = {"time_gen_wait", "time_gen"};
        for (int t = 0; t < 2; ++t) {
            // The index ties each key to its time: 0 is the wait and 1 the run, the order in which
            // AutoGenData takes them below.
            if (!g.contains(keys[t])) continue;
            auto s = readSeconds(g, keys[t]);
            if (!s) return "auto_gen[" + std::to_string(i) + "] \"" + keys[t] + "\" is not a number";
            times[t] = *s;
        }
        d.list_auto_gen.emplace_back(readInt(g, "type"), times[0], times[1]);
    }
    return std::nullopt;
}

}  // namespace

int RewardData::getReward(int star, Random& random) const {
    // The draw is made before the star count is looked at, so one random number is used up even
    // when the count is out of range.
    int r = random.range(0, 60);
    int p;
    switch (star) {
        case 0:
            p = probability0;
            break;
        case 1:
            p = probability1;
            break;
        case 2:
            p = probability2;
            break;
        case 3:
            p = probability3;
            break;
        default:
            return 0;
    }
    // The comparison is strict: with odds of 15 a draw of 14 pays and a draw of 15 does not. The
    // amount alone is returned, so 0 stands for nothing won.
    return r < p ? number : 0;
}

LevelData::LevelData() = default;

LevelData::LevelData(int level, const Resources& resources) {
    // The result is dropped because a constructor cannot return it; the caller asks isValid()
    // instead.
    _makeLevelData(level, resources);
}

std::string LevelData::resourcePath(PlayMode modePlay, int level, int maxLevel) {
    // Levels above 1000 skip the limit of the run.
    if (level <= 1000 && level > maxLevel) return {};
    // Missions run through their own folder first and then replay the classic one: mission 75 is
    // "Level/Misson/level75", mission 76 is "Level/Classic/level1" and mission 80 is
    // "Level/Classic/level5", while 1001 is again "Level/Misson/level1001".
    switch (modePlay) {
        case PlayMode::mission:
            // Boards above 1000 (the tutorial's) are the mission folder's own, not classic replays.
            return level <= 75 || level > 1000 ? "Level/Misson/level" + std::to_string(level)
                                               : "Level/Classic/level" + std::to_string(level - 75);
        case PlayMode::classic:
            return "Level/Classic/level" + std::to_string(level);
        case PlayMode::major:
            return "Level/Major/level" + std::to_string(level);
    }
    return {};
}

// The reading steps only append, so a list added to LevelData must be cleared here too, or a
// second parse would keep the entries of the first.
void LevelData::clearLists() {
    list_shape.clear();
    list_shape2.clear();
    list_constraint.clear();
    list_block_kobble_fixed.clear();
    list_block_stone_fixed.clear();
    list_block_stone_moving.clear();
    list_block_frozen_fixed.clear();
    list_block_stone_and_frozen.clear();
    list_reward.clear();
    list_auto_gen.clear();
}

// Returns false so that callers can leave with "return fail(...)". Only the lists are emptied;
// times read before the problem stay in their fields.
bool LevelData::fail(const std::string& message) {
    valid_ = false;
    error_ = message;
    CustomDebug::Log(message);
    // Nothing half-read may reach the board.
    clearLists();
    return false;
}

bool LevelData::_makeLevelData(int level, const Resources& resources) {
    CustomDebug::Log("currentLevel :: " + std::to_string(level));
    CustomDebug::Log("currentMode :: " + std::to_string(static_cast<int>(PlayModes::currentMode)));
    // Mode and limit come from the shared PlayModes state, which must be set before a level is
    // loaded.
    std::string path = resourcePath(PlayModes::modePlay, level, PlayModes::maxLevel);
    if (path.empty()) return fail("level " + std::to_string(level) + ": no level file in this mode");
    std::optional<std::string> text = resources.readText(path + ".json");
    if (!text) return fail(path + ".json: missing or unreadable");
    // parse() has already recorded its own failure, so nothing is added here. PlayModes::numberMap
    // is written only after a success and keeps its former value otherwise.
    if (!parse(*text, path + ".json")) return false;
    PlayModes::numberMap = numberMap();
    return true;
}

bool LevelData::parse(const std::string& text, const std::string& name) {
    // Everything but the times is reset first, so one object can read several files in turn. It
    // counts as valid only after the last step has passed.
    valid_ = false;
    error_.clear();
    clearLists();
    json root;
    Problem problem = readRoot(text, root);
    // checkListSizes must stand before the steps that copy lists. After a problem the remaining
    // steps are skipped, so the first message is the one reported. A file without "list_map"
    // passes all of them and leaves numberMap() at 0.
    for (auto step : {readTimes, checkListSizes, readBoards, readRewards, readGenerators})
        if (!problem) problem = step(root, *this);
    if (problem) return fail(name + ": " + *problem);
    valid_ = true;
    return true;
}

// Rebuilt from the two source lists each time, so it can be called repeatedly with different
// flags; with both false the list ends up empty.
void LevelData::loadListBlockStoneAndFrozen(bool hasStone, bool hasFrozen) {
    list_block_stone_and_frozen.clear();
    if (hasStone)
        list_block_stone_and_frozen.insert(list_block_stone_and_frozen.end(), list_block_stone_fixed.begin(),
                                           list_block_stone_fixed.end());
    if (hasFrozen)
        list_block_stone_and_frozen.insert(list_block_stone_and_frozen.end(), list_block_frozen_fixed.begin(),
                                           list_block_frozen_fixed.end());
}

CellBox LevelData::outline() const {
    // The box starts inside out, with minimums at the largest int and maximums at -1, so the first
    // cell added sets all four sides.
    CellBox box{std::numeric_limits<int>::max(), -1, std::numeric_limits<int>::max(), -1};
    auto add = [&box](int r, int c) {
        box.rowMin = std::min(box.rowMin, r), box.rowMax = std::max(box.rowMax, r);
        box.colMin = std::min(box.colMin, c), box.colMax = std::max(box.colMax, c);
    };
    if (!list_shape.empty()) {
        const IntGrid& shape = list_shape[0];
        for (int r = 0; r < shape.rows(); ++r)
            for (int c = 0; c < shape.cols(); ++c)
                if (shape[r][c] != 0) add(r, c);
    }
    for (const Vector3& k : list_block_kobble_fixed) add(static_cast<int>(k.x), static_cast<int>(k.y));
    for (const auto* cells : {&list_block_stone_fixed, &list_block_stone_moving, &list_block_frozen_fixed})
        for (Vec2 v : *cells) add(v.R, v.C);
    // Two opposite corners are enough to cover the whole rectangle, in whichever order they are
    // given. With tiles on rows 3 to 5 and a rule reaching row 8, the box ends at row 8.
    for (const ConstraintData& c : list_constraint) {
        add(c.cell1.R, c.cell1.C);
        add(c.cell2.R, c.cell2.C);
    }
    // A maximum still at -1 means that no cell was added.
    if (box.rowMax < 0) return CellBox{};
    // Blocks and rules only ever name inner cells, but a box past them would fit nothing.
    const CellBox inner;
    return {std::max(box.rowMin, inner.rowMin), std::min(box.rowMax, inner.rowMax),
            std::max(box.colMin, inner.colMin), std::min(box.colMax, inner.colMax)};
}
