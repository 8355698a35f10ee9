// pairvale-levelgen: writes the game's level files from a seed and the difficulty curve.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "generator.h"
#include "pace_bot.h"
#include "pace_times.h"

namespace {

constexpr const char* kUsage =
    "usage: pairvale-levelgen --out DIR [--seed N] [--plays N] [--report] [--times FILE]\n"
    "                         [--measure [--jobs N]]\n"
    "  writes DIR/Level/Misson/level1..75.json, DIR/Level/Classic/level1..150.json,\n"
    "  DIR/Level/Major/level1..30.json and the tutorial board level9001.json in all three;\n"
    "  --plays sets the solver's play-throughs per way a file is played (0 skips the solver),\n"
    "  --report prints one line per level on stdout;\n"
    "  the star limits and countdowns come from the paced bot's times in --times FILE (by default\n"
    "  the shipped seed's table, tools/levelgen/pace_times.txt); --measure plays every level with\n"
    "  the paced bot first, in N processes (default 4), and rewrites that file\n";

// The seed the shipped levels come from.
constexpr std::uint64_t kShippedSeed = 20250611;

#ifndef PAIRVALE_LEVELGEN_TIMES
// A build can define this to name another default. The fallback is a relative path, so it is
// looked up from the working directory.
#define PAIRVALE_LEVELGEN_TIMES "tools/levelgen/pace_times.txt"
#endif

// Binary mode keeps line ends as plain \n on every platform, so the bytes match the text given. A
// file that cannot be opened returns false, while a folder that cannot be created throws; main
// ends with exit code 1 either way.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// With no default case, a compiler can warn when a new RuleKind has no name here. A value outside
// the enumerators falls through to "?".
const char* ruleName(levelgen::RuleKind k) {
    using levelgen::RuleKind;
    switch (k) {
        case RuleKind::None:
            return "-";
        case RuleKind::Down:
            return "down";
        case RuleKind::Left:
            return "left";
        case RuleKind::Right:
            return "right";
        case RuleKind::Up:
            return "up";
        case RuleKind::SplitOut:
            return "split-out";
        case RuleKind::SplitInRows:
            return "split-in-rows";
        case RuleKind::DownLeft:
            return "down+left";
        case RuleKind::SplitIn:
            return "split-in";
        case RuleKind::SplitOutRows:
            return "split-out-rows";
        case RuleKind::DownSplitIn:
            return "down+split-in";
        case RuleKind::LeftUp:
            return "left+up";
    }
    return "?";
}

void report(const levelgen::BuiltLevel& b) {
    const levelgen::LevelPlan& p = b.plan;
    const levelgen::LevelSpec& s = b.sketch;
    char line[256];
    // snprintf cuts a line that outgrows the buffer instead of overrunning it. The generator text
    // is a temporary string, which lives until this whole call ends, so its c_str() stays valid
    // while it is printed. Stars are listed strictest first: 3, 2, 1.
    std::snprintf(
        line, sizeof line,
        "%-8s %3d %-14s cells %3d tiles %3d locked %d kinds %2d stones %2zu crates %2zu ice %2zu "
        "rule %-14s gen %-7s stars %3d/%3d/%3d dead %4d solver %2d/%2d tries %d",
        levelgen::setName(p.set), p.level, b.family.c_str(), b.cells, b.randomTiles + p.locked, p.locked,
        p.maxKinds, s.stones.size(), s.crates.size(), s.ice.size(), ruleName(p.rule),
        p.generator ? (std::to_string(p.generatorWait) + "/" + std::to_string(p.generatorRun)).c_str() : "-",
        s.timeStar3, s.timeStar2, s.timeStar1, s.timeDead, b.wins, b.plays, b.attempts);
    std::cout << line << '\n';
}

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, as do an
// empty string, a leading space and a value too large for T. A minus sign fails for unsigned types
// such as the seed.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    levelgen::GeneratorOptions options;
    options.seed = kShippedSeed;
    bool wantReport = false;
    bool measure = false;
    std::string timesFile;
    int jobs = 4;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the argument after the current option and moves i past it, so the loop does
        // not read the value as an option. Returns null when the option comes last.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--out") {
            const std::string* v = value();
            // The comma operator prints the message first and then makes 1 the value returned; the
            // other argument errors do the same.
            if (!v || v->empty())
                return std::cerr << "pairvale-levelgen: --out needs a folder\n" << kUsage, 1;
            out = *v;
        } else if (a == "--seed") {
            const std::string* v = value();
            if (!v || !parseNumber(*v, options.seed))
                return std::cerr << "pairvale-levelgen: --seed needs a whole number\n" << kUsage, 1;
        } else if (a == "--plays") {
            const std::string* v = value();
            // The parse must come first: the range checks read the number it has just stored.
            if (!v || !parseNumber(*v, options.playsPerSetup) || options.playsPerSetup < 0 ||
                options.playsPerSetup > 1000)
                return std::cerr << "pairvale-levelgen: --plays needs a number from 0 to 1000\n" << kUsage, 1;
        } else if (a == "--times") {
            const std::string* v = value();
            if (!v || v->empty())
                return std::cerr << "pairvale-levelgen: --times needs a file\n" << kUsage, 1;
            timesFile = *v;
        } else if (a == "--measure") {
            measure = true;
        } else if (a == "--jobs") {
            const std::string* v = value();
            if (!v || !parseNumber(*v, jobs) || jobs < 1 || jobs > 64)
                return std::cerr << "pairvale-levelgen: --jobs needs a number from 1 to 64\n" << kUsage, 1;
        } else if (a == "--report") {
            wantReport = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "pairvale-levelgen: unexpected argument \"" << a << "\"\n" << kUsage;
            return 1;
        }
    }
    // Checked only after the loop, so the options may come in any order.
    if (out.empty()) return std::cerr << "pairvale-levelgen: missing --out\n" << kUsage, 1;
    // Settled after the loop too, because --seed or --times may follow --measure on the command
    // line. An explicit --times skips the seed check.
    if (timesFile.empty()) {
        // The shipped table holds the shipped layouts' times; another seed's must not overwrite it.
        if (measure && options.seed != kShippedSeed)
            return std::cerr << "pairvale-levelgen: --measure with another seed needs its own --times FILE\n"
                             << kUsage,
                   1;
        timesFile = PAIRVALE_LEVELGEN_TIMES;
    }

    // Exceptions from the library and those thrown below end in the same handler, as one line on
    // stderr and exit code 1. Files written before the failure stay on disk.
    try {
        const std::filesystem::path root(out);
        std::vector<levelgen::BuiltLevel> levels;
        // The sets are built in a fixed order, which is also the order of the report lines. The
        // inner loop keeps the returned vector alive, so its levels can be moved out.
        for (levelgen::LevelSet set :
             {levelgen::LevelSet::Mission, levelgen::LevelSet::Classic, levelgen::LevelSet::Major})
            for (levelgen::BuiltLevel& b : levelgen::buildSet(set, options)) levels.push_back(std::move(b));

        levelgen::PaceTable table;
        if (measure) {
            // These pointers refer to the elements of levels, so levels must not grow or shrink
            // while they are in use.
            std::vector<const levelgen::BuiltLevel*> all;
            for (const levelgen::BuiltLevel& b : levels) all.push_back(&b);
            const std::vector<levelgen::PaceTimes> times = levelgen::measureAll(all, jobs);
            // times[i] belongs to levels[i] because all was filled in the same order. The layout
            // key is stored beside the times so that a later run can tell whether they still fit
            // the layout.
            for (size_t i = 0; i < levels.size(); ++i)
                table[levels[i].plan.path] = {levelgen::layoutKey(levels[i].sketch), times[i]};
            if (!levelgen::writePaceTable(timesFile, table))
                throw std::runtime_error("cannot write " + timesFile);
        }
        // Read back even right after measuring, so the files come from the table's rounded seconds
        // and a later run without --measure writes the very same bytes.
        if (std::filesystem::exists(timesFile)) {
            // A table that exists but cannot be read stops the run before any level is written. A
            // missing one is no error: the table stays empty and every level gets estimated times.
            std::string error;
            std::optional<levelgen::PaceTable> read = levelgen::readPaceTable(timesFile, error);
            if (!read) throw std::runtime_error(error);
            table = *read;
        }
        int guessed = 0;
        for (levelgen::BuiltLevel& b : levels) {
            auto row = table.find(b.plan.path);
            // Finding the path is not enough: if the layout has changed since it was measured, the
            // key differs and the row is treated as missing. The key is taken before setStarLimits
            // changes the level.
            if (row != table.end() && row->second.key == levelgen::layoutKey(b.sketch)) {
                levelgen::setStarLimits(b, row->second.times);
            } else {
                levelgen::setStarLimits(b, levelgen::estimatedTimes(levelgen::pairsOf(b.sketch)));
                ++guessed;
            }
        }
        // This is only a warning; the files are still written and the exit code stays 0.
        if (guessed > 0)
            std::cerr << "pairvale-levelgen: " << guessed << " levels have no measured times in " << timesFile
                      << " (new layouts): their limits are guessed; --measure plays them\n";

        int written = 0;
        for (const levelgen::BuiltLevel& b : levels) {
            // The text is written as it stands and is not rebuilt from the sketch here, so code
            // that changes a sketch must refresh the text as well.
            if (!writeFile(root / b.plan.path, b.text))
                throw std::runtime_error("cannot write " + b.plan.path);
            if (wantReport) report(b);
            ++written;
        }
        // Built once, so all three folders get the same bytes. The board is not part of levels, so
        // it gets no paced limits and no report line.
        const std::string tutorial = levelgen::levelJson(levelgen::tutorialBoard());
        for (const char* folder : {"Misson", "Classic", "Major"}) {
            if (!writeFile(root / "Level" / folder / "level9001.json", tutorial))
                throw std::runtime_error(std::string("cannot write the tutorial board in ") + folder);
            ++written;
        }
        // Progress goes to stderr, which leaves stdout to the report lines alone.
        std::cerr << "pairvale-levelgen: wrote " << written << " level files under "
                  << (root / "Level").string() << " (seed " << options.seed << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "pairvale-levelgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
