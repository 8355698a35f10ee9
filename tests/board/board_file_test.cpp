// Board files: good files read into the grid row 0 first, and every kind of bad file names its line.
#include "board/board_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/board_text.h"
#include "support/temp_dir.h"

namespace {

// The lines of an empty board, to be spoiled one way or another by each case.
std::vector<std::string> emptyLines() {
    // Twelve lines of eighteen numbers: the 10 × 16 playing area with a margin one cell wide all
    // round.
    return std::vector<std::string>(12, "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
}

// Every line gets a newline, the last one too, so the number of newlines equals the number of
// lines.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Line i with its number j replaced by `word`.
std::string withWord(int line, int j, const std::string& word) {
    std::vector<std::string> lines = emptyLines();
    std::vector<std::string> words(18, "-1");
    words[j] = word;
    std::string l;
    for (int k = 0; k < 18; ++k) l += (k ? " " : "") + words[k];
    lines[line] = l;
    return joined(lines);
}

// Only the playing area is drawn here, without the margin, and the highest row comes first. The
// last text line is therefore grid row 1, and its first cell is column 1: the 0, % and 96 there
// are read back below as [1][1], [1][2] and [1][16].
const char* kBoard =
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . 5 .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . # . . . . . . . . . . . .\n"
    "0 % . . . . . . . . . . . . . 96";

}  // namespace

// A board file runs the other way from the drawing above: its first line is row 0, the bottom
// margin. lines[1] thus lands in row 1 and lines[10] in row 10. Two marks at unlike places would
// expose a flipped or transposed grid.
TEST(BoardFile, LineOneIsRowZero) {
    std::vector<std::string> lines = emptyLines();
    lines[1] = "-1 7 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";
    lines[10] = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 99 -1";
    BoardFile b = parseBoardFile(joined(lines));
    // This must stop the test on failure, because a board with an error has an empty grid and the
    // indexing below would run outside it.
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(b.grid.rows(), 12);
    EXPECT_EQ(b.grid.cols(), 18);
    EXPECT_EQ(b.grid[1][1], 7);
    EXPECT_EQ(b.grid[10][16], 99);
    EXPECT_EQ(b.grid[10][1], -1);
}

TEST(BoardFile, WritingThenReadingGivesTheSameGrid) {
    IntGrid g = boardFromText(kBoard);
    std::string text = formatBoardFile(g);
    BoardFile b = parseBoardFile(text);
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(b.grid, g);
    // The first line written is the bottom margin, so it is empty although the drawing has tiles
    // in its last line.
    EXPECT_EQ(text.substr(0, text.find('\n')), "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    EXPECT_EQ(b.grid[1][1], 0);
    EXPECT_EQ(b.grid[1][2], 98);
    EXPECT_EQ(b.grid[1][16], 96) << "the highest tile id";
}

TEST(BoardFile, LayoutFreedoms) {
    const std::string good = formatBoardFile(boardFromText(kBoard));
    // Dropping the last character takes off the final newline, so the last line ends at the end of
    // the text.
    std::string tabs = good, crlf, noFinalNewline = good.substr(0, good.size() - 1);
    for (char& ch : tabs)
        if (ch == ' ') ch = '\t';
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // Blank lines are accepted after the last row only; one between rows is an error in the next
    // test.
    const std::string variants[] = {
        good, good + "\n", good + "   \n\n", tabs, crlf, noFinalNewline, "  " + good,
    };
    for (const std::string& text : variants) {
        SCOPED_TRACE(text);
        BoardFile b = parseBoardFile(text);
        ASSERT_TRUE(b.ok()) << b.error;
        EXPECT_EQ(b.grid, boardFromText(kBoard));
    }
}

TEST(BoardFile, BadFilesNameTheLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    std::vector<std::string> eleven = emptyLines(), thirteen = emptyLines(), blankInside = emptyLines(),
                             short3 = emptyLines(), long6 = emptyLines();
    eleven.pop_back();
    thirteen.push_back(thirteen.back());
    blankInside[4] = "";
    short3[2] = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1";
    long6[5] += " -1";
    // Together with the boards accepted above, these mark out the values a cell may hold: -1 for
    // empty, tiles from 0 to 96, then 98 and 99, but not 97. A number too big for int must be
    // called out of range, not "not a number". The last four put a valid value on each side of the
    // margin: rows 0 and 11, columns 0 and 17.
    const Case cases[] = {
        {"empty file", "", "expected 12 lines, found 0"},
        {"eleven lines", joined(eleven), "expected 12 lines, found 11"},
        {"thirteen lines", joined(thirteen), "expected 12 lines, found 13"},
        {"short line", joined(short3), "line 3: expected 18 numbers, found 17"},
        {"long line", joined(long6), "line 6: expected 18 numbers, found 19"},
        {"blank line inside", joined(blankInside), "line 5: expected 18 numbers, found 0"},
        {"a word", withWord(4, 7, "x"), "line 5: 'x' is not a number"},
        {"a fraction", withWord(3, 2, "1.5"), "line 4: '1.5' is not a number"},
        {"a trailing letter", withWord(3, 2, "4x"), "line 4: '4x' is not a number"},
        {"a plus sign", withWord(3, 2, "+4"), "line 4: '+4' is not a number"},
        {"ice in the tile grid", withWord(2, 3, "97"), "line 3: 97 is ice"},
        {"above the stones", withWord(2, 3, "100"), "line 3: 100 is out of range"},
        {"below empty", withWord(2, 3, "-2"), "line 3: -2 is out of range"},
        {"beyond int", withWord(2, 3, "99999999999"), "line 3: 99999999999 is out of range"},
        {"tile on the bottom margin", withWord(0, 4, "3"), "line 1: the margin ring must be empty (-1)"},
        {"tile on the top margin", withWord(11, 4, "3"), "line 12: the margin ring must be empty (-1)"},
        {"stone on the left margin", withWord(6, 0, "99"), "line 7: the margin ring must be empty (-1)"},
        {"tile on the right margin", withWord(6, 17, "0"), "line 7: the margin ring must be empty (-1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFile b = parseBoardFile(c.text);
        EXPECT_FALSE(b.ok());
        // rfind from position 0 matches only at the start, so a message may go on after the
        // expected words but must open with the right line.
        EXPECT_EQ(b.error.rfind(c.error, 0), 0u) << b.error;
        EXPECT_TRUE(b.grid.empty()) << "nothing half-read is handed out";
    }
}

TEST(BoardFile, ReadsFromDiskAndReportsMissingFiles) {
    TempDir dir;
    IntGrid g = boardFromText(kBoard);
    writeFileBytes(dir.file("b.txt"), formatBoardFile(g));
    BoardFile b = readBoardFile(dir.file("b.txt"));
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(b.grid, g);

    BoardFile missing = readBoardFile(dir.file("nope.txt"));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
    // On Linux a folder can be opened as a stream and fail only when read, so it needs an answer
    // other than "cannot open".
    BoardFile folder = readBoardFile(dir.path());
    EXPECT_FALSE(folder.ok());
    EXPECT_NE(folder.error.find("folder"), std::string::npos) << folder.error;
}
