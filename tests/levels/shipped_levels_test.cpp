// Tests of the level files the game ships: all present, all read and within their limits, the tutorial
// board playable in its order, neighbours unlike each other, the curve rising, and a reader that
// survives mangled copies of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/map.h"
#include "levels/level_check.h"
#include "levels/level_data.h"
#include "persistence/custom_debug.h"
#include "platform/debug_log.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the level files from the outside in: first the directory listing, then parsing and the
// limits of each mode, then the content. The tutorial board is played on a bare Map without an
// engine, and the other sets are compared level by level through their outlines and tile counts.
// The last test feeds damaged copies to the same parser. Files are found in the source tree, and
// the sorted list from shippedFiles is shared by the tests that walk everything.
const fs::path kLevels = fs::path(sourceTree()) / "assets" / "Level";

struct Folder {
    const char* name;
    // Numbered levels run from 1 to this count; the tutorial file comes on top.
    int levels;
};
// Counts are written out rather than taken from the disk, so a lost or extra file shows. With one
// tutorial file per folder they make 75 + 150 + 30 + 3 = 258 files.
constexpr Folder kFolders[] = {{"Misson", 75}, {"Classic", 150}, {"Major", 30}};
constexpr int kTutorialLevel = 9001;

fs::path levelFile(const char* folder, int n) {
    return kLevels / folder / ("level" + std::to_string(n) + ".json");
}

// The result of parse is dropped here; a caller can still ask isValid() and error(), and the path
// given as name tells which file was refused.
LevelData readLevel(const fs::path& path) {
    LevelData d;
    d.parse(readFileBytes(path.string()), path.string());
    return d;
}

std::vector<fs::path> shippedFiles() {
    std::vector<fs::path> out;
    for (const Folder& f : kFolders)
        for (const auto& e : fs::directory_iterator(kLevels / f.name)) out.push_back(e.path());
    // directory_iterator gives no fixed order. Sorting makes the list comparable with the expected
    // one and lets a mangling seed meet the files in the same order again.
    std::sort(out.begin(), out.end());
    return out;
}

// Stones lie on outline cells, so they are taken off the count: 30 non-zero cells with 4 fixed and
// 2 moving stones leave 24 tiles. Shapes 1 and 2 count alike.
int tilesOf(const LevelData& d) {
    int n = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) n += d.list_shape[0][r][c] != 0;
    return n - static_cast<int>(d.list_block_stone_fixed.size() + d.list_block_stone_moving.size());
}

TEST(ShippedLevelsTest, EveryLevelOfEverySetIsThereAndNothingElse) {
    std::vector<fs::path> expected;
    for (const Folder& f : kFolders) {
        for (int n = 1; n <= f.levels; ++n) expected.push_back(levelFile(f.name, n));
        expected.push_back(levelFile(f.name, kTutorialLevel));
    }
    // Both lists are sorted as paths, so level10 coming before level2 does no harm.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shippedFiles(), expected);
}

TEST(ShippedLevelsTest, EveryFileReadsAndKeepsTheLimitsOfEveryModeThatReadsIt) {
    int roles = 0;
    for (const fs::path& p : shippedFiles()) {
        SCOPED_TRACE(p.string());
        LevelData d;
        ASSERT_TRUE(d.parse(readFileBytes(p.string()), p.string())) << d.error();
        EXPECT_EQ(d.numberMap(), 1);
        std::vector<LevelRole> rs = levelRolesOfPath(p.string());
        // A file without a role would skip the limit checks below unnoticed.
        ASSERT_FALSE(rs.empty());
        for (const LevelRole& r : rs) {
            ++roles;
            std::optional<std::string> problem = checkLevelLimits(d, r.modePlay, r.level);
            // The message is built only on failure, so *problem is not read while the optional is
            // empty.
            EXPECT_FALSE(problem) << "mode " << r.modePlay << " level " << r.level << ": " << *problem;
        }
    }
    // Classic files are read in two modes, and the three tutorial files add four roles: 75 + 300 +
    // 30 + 4 = 409.
    EXPECT_EQ(roles, 75 + 2 * 150 + 30 + 4 * 1);
}

// The tutorial's board on its own, as the line search and the pair counter see it.
std::unique_ptr<Map> tutorialMap(const LevelData& d) {
    auto m = std::make_unique<Map>();
    m->row = 12;
    m->col = 18;
    // Starts with -1, an empty cell, everywhere; each hand-placed tile then gives its row in x,
    // its column in y and its id in z.
    IntGrid grid(12, 18, -1);
    for (const Vector3& v : d.list_block_kobble_fixed)
        grid[static_cast<int>(v.x)][static_cast<int>(v.y)] = static_cast<int>(v.z);
    m->MAP = {grid};
    // The ice grid is all -1, so no tile on this board is frozen.
    m->MAP_FROZEN = {IntGrid(12, 18, -1)};
    return m;
}

TEST(ShippedLevelsTest, TutorialBoardIsTheSameHandPlacedBoardInEveryFolder) {
    const std::string text = readFileBytes(levelFile("Misson", kTutorialLevel).string());
    // Byte equality lets the checks below, and the next test, use one folder's copy for all three.
    for (const Folder& f : kFolders)
        EXPECT_EQ(readFileBytes(levelFile(f.name, kTutorialLevel).string()), text) << f.name;
    LevelData d = readLevel(levelFile("Misson", kTutorialLevel));
    ASSERT_TRUE(d.isValid()) << d.error();
    // The outline is exactly the hand-placed cells: no random tile, no stone, no ice, no rule.
    IntGrid placed(12, 18, 0);
    for (const Vector3& v : d.list_block_kobble_fixed)
        placed[static_cast<int>(v.x)][static_cast<int>(v.y)] = 1;
    // Compares values, not just outlines: a placed tile on a locked cell (2) would fail against
    // the 1 here.
    EXPECT_EQ(d.list_shape[0], placed);
    EXPECT_TRUE(d.list_block_stone_fixed.empty() && d.list_block_stone_moving.empty());
    EXPECT_TRUE(d.list_block_frozen_fixed.empty() && d.list_constraint.empty() && d.list_auto_gen.empty());
    EXPECT_GE(d.time_dead, 600.0f);
}

TEST(ShippedLevelsTest, TutorialPairsConnectInTheOrderTheTutorialPointsAtThem) {
    LevelData d = readLevel(levelFile("Classic", kTutorialLevel));
    ASSERT_TRUE(d.isValid()) << d.error();
    std::unique_ptr<Map> m = tutorialMap(d);
    // A reference into the map, so clearing cells through g changes the board that checkPaire and
    // getNumberKobbleCanEat search.
    IntGrid& g = m->MAP[0];
    EXPECT_NE(g[1][1], -1) << "the tutorial starts once a tile stands on (1,1)";
    // Order matters: each pair is tested on the board the earlier ones have left, which may be
    // what opens its line. Cells are row, then column.
    const std::pair<Vec2, Vec2> steps[] = {
        {{8, 6}, {8, 12}}, {{1, 2}, {1, 15}}, {{1, 3}, {1, 14}}, {{1, 5}, {1, 12}}};
    for (const auto& [a, b] : steps) {
        SCOPED_TRACE(a.Print() + " " + b.Print());
        // Two empty cells would also be equal, both -1, so the first must be shown to hold a tile.
        ASSERT_NE(g[a.R][a.C], -1);
        EXPECT_EQ(g[a.R][a.C], g[b.R][b.C]);
        EXPECT_TRUE(m->checkPaire(a, b, false));
        // The end-of-pair step must find a pair, or it would reshuffle or end the tutorial.
        g[a.R][a.C] = g[b.R][b.C] = -1;
        EXPECT_GT(m->getNumberKobbleCanEat(0), 0);
    }
    // Whichever pair the hint shows, removing it leaves a pair and a tile: the board neither empties
    // nor jams before the reshuffle and back-button steps.
    ASSERT_GT(m->getNumberKobbleCanEat(0), 0);
    // The call above has filled the two lists, where entry i of one pairs with entry i of the
    // other. They are copied before the trials start.
    const std::vector<Vec2> firsts = m->list_kobble_can_eat1, seconds = m->list_kobble_can_eat2;
    for (size_t i = 0; i < firsts.size(); ++i) {
        // Each hint gets a fresh map with the grid as it stands after the four steps, so one
        // trial's removal does not affect the next.
        std::unique_ptr<Map> after = tutorialMap(d);
        after->MAP[0] = g;
        after->MAP[0][firsts[i].R][firsts[i].C] = after->MAP[0][seconds[i].R][seconds[i].C] = -1;
        EXPECT_GT(after->getNumberKobbleCanEat(0), 0)
            << "hint " << firsts[i].Print() << " " << seconds[i].Print();
    }
}

TEST(ShippedLevelsTest, NeighbouringLevelsDifferInOutline) {
    // Reduces shapes to 0 and 1, so two levels that differ only in which cells are locked count as
    // the same outline.
    auto outline = [](const LevelData& d) {
        IntGrid o(12, 18, 0);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 18; ++c) o[r][c] = d.list_shape[0][r][c] != 0;
        return o;
    };
    for (const Folder& f : kFolders) {
        IntGrid previous = outline(readLevel(levelFile(f.name, 1)));
        for (int n = 2; n <= f.levels; ++n) {
            IntGrid current = outline(readLevel(levelFile(f.name, n)));
            EXPECT_FALSE(current == previous) << f.name << " levels " << n - 1 << " and " << n;
            previous = current;
        }
    }
    // Mission level 75 is followed by mission level 76, read from the first classic file.
    EXPECT_FALSE(outline(readLevel(levelFile("Misson", 75))) == outline(readLevel(levelFile("Classic", 1))));
}

TEST(ShippedLevelsTest, MissionCurveGrowsAndBringsInEachFeatureInTurn) {
    std::vector<LevelData> m;
    // Level n sits at m[n - 1], which the lambdas below rely on.
    for (int n = 1; n <= 75; ++n) m.push_back(readLevel(levelFile("Misson", n)));
    EXPECT_EQ(tilesOf(m[0]), 24);
    auto meanTiles = [&](int from, int to) {
        int sum = 0;
        for (int n = from; n <= to; ++n) sum += tilesOf(m[n - 1]);
        // Integer division drops the fraction: 245 tiles over ten levels give 24.
        return sum / (to - from + 1);
    };
    EXPECT_GE(meanTiles(66, 75), 3 * meanTiles(1, 10));
    // Returns the first level for which the test holds, or 0 when none does. A missing feature
    // then fails the lower bound, since even the earliest one allows no less than 10 - 2 = 8.
    auto firstWith = [&](auto has) {
        for (int n = 1; n <= 75; ++n)
            if (has(m[n - 1])) return n;
        return 0;
    };
    auto hasLocked = [](const LevelData& d) {
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 18; ++c)
                if (d.list_shape[0][r][c] == 2) return true;
        return false;
    };
    struct Feature {
        const char* name;
        int first;
        int found;
    };
    const Feature features[] = {
        {"stones", 10, firstWith([](const LevelData& d) {
             return !d.list_block_stone_fixed.empty() || !d.list_block_stone_moving.empty();
         })},
        {"sliding rules", 15, firstWith([](const LevelData& d) { return !d.list_constraint.empty(); })},
        {"ice", 20, firstWith([](const LevelData& d) { return !d.list_block_frozen_fixed.empty(); })},
        {"locked cells", 30, firstWith(hasLocked)},
        {"timed freezing", 40, firstWith([](const LevelData& d) { return !d.list_auto_gen.empty(); })},
    };
    // Two levels of leeway each way: stones may first appear in levels 8 to 12, timed freezing in
    // 38 to 42.
    for (const Feature& f : features) {
        EXPECT_GE(f.found, f.first - 2) << f.name;
        EXPECT_LE(f.found, f.first + 2) << f.name;
    }
}

// Mangled copies of the shipped files: cut short, bytes changed, tokens dropped or swapped for
// hostile values. The reader must reject each one cleanly, naming the copy, or read it into lists
// that stay on the board.
TEST(ShippedLevelsTest, ReaderSurvivesMangledCopiesOfEveryFile) {
    unsigned seed = 20250611;
    if (const char* s = std::getenv("PAIRVALE_FUZZ_SEED"))
        seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    std::cout << "mangling with seed " << seed << " (PAIRVALE_FUZZ_SEED repeats a run)\n";
    // Thousands of rejections would flood the log; each one is checked here instead.
    setDebugLogSink([](const std::string&) {});
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, and 0 for n == 0, where the modulo would divide by zero.
    auto below = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    // Mixes wrong kinds, broken brackets and numbers at the edges: 1e400 overflows a double,
    // 2147483648 is one above the largest 32-bit int, and 12 and 18 are one past the last row and
    // column.
    const std::vector<std::string> hostile = {"-1",   "1e400",  "99999999999", "\"x\"", "null", "[]",
                                              "{}",   "-0.5",   "12",          "18",    "97",   "2147483648",
                                              "true", "\"12\"", "[[[[",        "}"};
    int cases = 0, rejected = 0;
    for (const fs::path& p : shippedFiles()) {
        const std::string text = readFileBytes(p.string());
        for (int k = 0; k < 24; ++k) {
            std::string t = text;
            // Six kinds of damage taken in turn, so 24 copies give each kind four times per file.
            switch (k % 6) {
                case 0:
                    // The new length is below the old one, so at least one byte is lost, and the
                    // copy may be empty.
                    t.resize(below(t.size()));
                    break;
                case 1:
                    for (int i = 0; i < 4; ++i) t[below(t.size())] = static_cast<char>(rng() % 256);
                    break;
                case 2:
                    // Removes 1 to 8 bytes; near the end erase stops at the last byte.
                    t.erase(below(t.size()), 1 + below(8));
                    break;
                case 3: {
                    // Replace one number with a hostile value.
                    size_t at = t.find_first_of("0123456789", below(t.size()));
                    // A start behind the last digit wraps round to the first number of the file. A
                    // start inside a number replaces only its tail: 100 entered at its second
                    // digit becomes 1 followed by the hostile value.
                    if (at == std::string::npos) at = t.find_first_of("0123456789");
                    size_t end = t.find_first_not_of("0123456789.", at);
                    t.replace(at, end - at, hostile[below(hostile.size())]);
                    break;
                }
                case 4: {
                    // Swap the value of one key for a value of another kind.
                    size_t at = t.find(':', below(t.size()));
                    if (at == std::string::npos) at = t.find(':');
                    t.insert(at + 1, " " + hostile[below(hostile.size())] + ",");
                    break;
                }
                case 5: {
                    // Duplicate a slice, which repeats rows, cells and keys.
                    size_t a = below(t.size()), n = below(400);
                    // The slice has up to 399 bytes and is cut off at the end of the text. It is
                    // copied before the insert, so it may go inside its own source.
                    t.insert(below(t.size()), t.substr(a, n));
                    break;
                }
            }
            ++cases;
            const std::string name = p.string() + " (mangled " + std::to_string(k) + ")";
            LevelData d;
            if (!d.parse(t, name)) {
                ++rejected;
                EXPECT_NE(d.error().find(name), std::string::npos) << d.error();
                // A refused copy must not leave a half-read level behind, even when the damage
                // sits near the end of the text.
                EXPECT_TRUE(d.list_shape.empty() && d.list_reward.empty()) << name;
                continue;
            }
            for (const IntGrid& g : d.list_shape) EXPECT_TRUE(g.rows() == 12 && g.cols() == 18) << name;
            // The playable area without the outer ring, the same margin the filling keeps empty.
            auto inner = [](const Vec2& v) { return v.R >= 1 && v.C >= 1 && v.R <= 10 && v.C <= 16; };
            for (const auto* cells :
                 {&d.list_block_stone_fixed, &d.list_block_stone_moving, &d.list_block_frozen_fixed})
                for (const Vec2& v : *cells) EXPECT_TRUE(inner(v)) << name << " " << v.Print();
            for (const Vector3& v : d.list_block_kobble_fixed)
                EXPECT_TRUE(inner(Vec2(static_cast<int>(v.x), static_cast<int>(v.y)))) << name;
            // Constraint cells may lie in the outer ring, so the bounds here are the whole grid,
            // rows 0 to 11 and columns 0 to 17.
            for (const ConstraintData& c : d.list_constraint)
                EXPECT_TRUE(c.cell1.R >= 0 && c.cell1.R < 12 && c.cell2.C >= 0 && c.cell2.C < 18) << name;
            // The result is ignored: a damaged level may well break a limit, and the check only
            // has to get through it. Roles come from the real path, without the mangled suffix.
            for (const LevelRole& r : levelRolesOfPath(p.string())) checkLevelLimits(d, r.modePlay, r.level);
        }
    }
    // 258 files with 24 copies each make 6192 cases.
    EXPECT_GT(cases, 5000);
    // If fewer than a quarter were refused, 1548 of 6192, the damage would be too mild to exercise
    // the error paths.
    EXPECT_GT(rejected, cases / 4);
    std::cout << cases << " mangled copies, " << rejected << " rejected\n";
}

}  // namespace
