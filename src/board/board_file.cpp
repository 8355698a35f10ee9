// Reading and writing the plain-text board files the developer tools take.
#include "board/board_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "board/tile_codes.h"
#include "persistence/game_config.h"
#include "platform/file_read.h"

namespace {

// Converts between board text, one row per line with numbers split by blanks, and an IntGrid.
// Parsing splits the text into lines and words, checks each value and each row's length, then the
// number of lines, and last the outer ring. The first problem found ends the parse with a
// BoardFile that carries only an error message. readBoardFile() adds the file checks in front of
// the parser, and formatBoardFile() writes the same layout back without checking values.
constexpr int kRows = GameConfig::map_start_row;
constexpr int kCols = GameConfig::map_start_col;
constexpr int kEmpty = TileCode::kEmpty;

bool isSpace(char ch) {
    // Counting the carriage return as a blank lets files with Windows line ends parse. The newline
    // is absent because splitLines() has already cut there.
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The lines are views into the text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets a text that ends in a newline yield one last empty line, and an empty text yield
    // a single empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Blanks at the end of a line leave i equal to start, and no word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool isBlank(std::string_view line) {
    for (char ch : line)
        if (!isSpace(ch)) return false;
    return true;
}

bool isAllowed(int v) {
    return isBoardCode(v);
}

BoardFile failed(std::string message) {
    BoardFile out;
    out.error = std::move(message);
    return out;
}

std::string lineLabel(int index) {
    return "line " + std::to_string(index + 1) + ": ";
}

}  // namespace

BoardFile parseBoardFile(std::string_view text) {
    std::vector<std::string_view> lines = splitLines(text);
    // Editors end files with a newline, and some with a few; only trailing blank lines are forgiven.
    while (!lines.empty() && isBlank(lines.back())) lines.pop_back();

    IntGrid grid(kRows, kCols, kEmpty);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        std::vector<int> values;
        for (std::string_view w : splitWords(lines[i])) {
            int v = 0;
            auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
            const std::string shown(w);
            if (ec == std::errc::result_out_of_range)
                return failed(lineLabel(i) + shown + " is out of range (-1, 0..96, 98 or 99)");
            // from_chars stops at the first character it can't use: "12x" gives 12 with end at the
            // x, so end must be compared with the end of the word.
            if (ec != std::errc() || end != w.data() + w.size())
                return failed(lineLabel(i) + "'" + shown + "' is not a number");
            // Tested before the general check so that ice gets its own explanation.
            if (v == TileCode::kIce)
                return failed(lineLabel(i) + "97 is ice, which has its own grid; not allowed in a board");
            if (!isAllowed(v)) return failed(lineLabel(i) + shown + " is out of range (-1, 0..96, 98 or 99)");
            values.push_back(v);
        }
        // A blank line between rows ends up here with 0 numbers found, since only those at the end
        // were removed.
        if (static_cast<int>(values.size()) != kCols) {
            return failed(lineLabel(i) + "expected " + std::to_string(kCols) + " numbers, found " +
                          std::to_string(values.size()));
        }
        // Without this skip, a surplus line would be written past the last row of the grid.
        if (i >= kRows) continue;  // too many lines: reported below, once every line has been checked
        for (int c = 0; c < kCols; ++c) grid[i][c] = values[c];
    }
    if (count != kRows)
        return failed("expected " + std::to_string(kRows) + " lines, found " + std::to_string(count));

    // Paths run along the margin without looking at it, so a tile there would break the search.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            bool margin = r == 0 || r == kRows - 1 || c == 0 || c == kCols - 1;
            if (margin && grid[r][c] != kEmpty)
                return failed(lineLabel(r) + "the margin ring must be empty (-1)");
        }
    }
    BoardFile out;
    out.grid = std::move(grid);
    return out;
}

BoardFile readBoardFile(const std::string& path) {
    std::error_code ec;
    // Passing ec keeps is_directory from throwing; on an error it returns false and the read below
    // reports the problem.
    if (std::filesystem::is_directory(path, ec)) return failed(path + " is a folder, not a board file");
    // Twelve lines of eighteen numbers are well under a kilobyte.
    std::string why;
    // The limit is 65536 bytes, and a failed read puts its reason in why.
    std::optional<std::string> bytes = readFileLimited(path, 64u << 10, &why);
    if (!bytes) return failed(why);
    return parseBoardFile(*bytes);
}

// Each row ends in a newline, the last one too. The result parses again only if the grid has the
// size, codes and empty margin that parseBoardFile() demands.
std::string formatBoardFile(const IntGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) out += ' ';
            out += std::to_string(grid.at(r, c));
        }
        out += '\n';
    }
    return out;
}
