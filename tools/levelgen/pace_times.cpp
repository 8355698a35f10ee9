// The paced bot's times on a level: reading them between paces, a guess without them, and their table.
#include "pace_times.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {

// Turns a pair count or measured times into seconds at a pace, and keeps measured times as text
// rows by level path. Seconds follow the order of kMeasuredPaces in memory and in the table, so
// changing that list makes written tables unreadable or misread. Between paces the time lies on a
// straight line: 50 s at 2.0 and 70 s at 3.0 give 60 at 2.5, and the same line carried down gives
// 30 at 1.0.
double PaceTimes::at(double pace) const {
    const size_t n = kMeasuredPaces.size();
    size_t i = 1;
    while (i + 1 < n && pace > kMeasuredPaces[i]) ++i;
    const double p0 = kMeasuredPaces[i - 1], p1 = kMeasuredPaces[i];
    const double t = (pace - p0) / (p1 - p0);
    return seconds[i - 1] + (seconds[i] - seconds[i - 1]) * t;
}

int pairsOf(const LevelSpec& s) {
    int tiles = 0;
    for (int r = 0; r < s.shape.rows(); ++r)
        for (int c = 0; c < s.shape.cols(); ++c) tiles += s.shape[r][c] != 0;
    // Stones and crates occupy counted cells but are no tiles; halving drops an odd one, so 7
    // tiles give 3 pairs.
    tiles -= static_cast<int>(s.stones.size() + s.crates.size());
    return tiles / 2;
}

PaceTimes estimatedTimes(int pairs) {
    // Measured on the shipped levels: about 0.47 s a pair beyond the pace, 2 s of filling.
    PaceTimes t;
    for (size_t i = 0; i < kMeasuredPaces.size(); ++i)
        t.seconds[i] = 2.0 + pairs * (kMeasuredPaces[i] + 0.47);
    return t;
}

std::string layoutKey(const LevelSpec& sketch) {
    LevelSpec bare = sketch;
    // Zeroed limits keep the key unchanged when a level is only retimed.
    bare.timeDead = bare.timeStar1 = bare.timeStar2 = bare.timeStar3 = 0;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : levelJson(bare)) h = (h ^ ch) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::optional<PaceTable> readPaceTable(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    PaceTable table;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        PaceRow row;
        fields >> path >> row.key;
        for (double& s : row.times.seconds) fields >> s;
        std::string rest;
        // The last number may end the line without failing the stream, so !fields means a missing
        // or malformed column, and a successful read of rest means one too many.
        if (!fields || (fields >> rest)) {
            error = file + ":" + std::to_string(lineNumber) + ": expected a path, a key and " +
                    std::to_string(kMeasuredPaces.size()) + " seconds";
            return std::nullopt;
        }
        // A path listed twice keeps its later row.
        table[path] = row;
    }
    return table;
}

bool writePaceTable(const std::string& file, const PaceTable& table) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# The paced bot's elapsed seconds on each level file (written by pairvale-levelgen --measure)\n";
    out << "# path layout-key then seconds at";
    for (double p : kMeasuredPaces) out << ' ' << p;
    out << " s a pair\n";
    for (const auto& [path, row] : table) {
        out << path << ' ' << row.key;
        for (double s : row.times.seconds) {
            char v[32];
            // One decimal is kept, so 6.04 reads back as 6.0.
            std::snprintf(v, sizeof v, " %.1f", s);
            out << v;
        }
        out << '\n';
    }
    return static_cast<bool>(out);
}

}  // namespace levelgen
