// pairvale-cli connect and count: the board's line search and pair counter run on a board file.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"
#include "board/board_file.h"
#include "board/map.h"

namespace {

// Key order as the commands document it; the plain json type would sort the keys.
using OrderedJson = nlohmann::ordered_json;

// The strict default of dump() throws on invalid UTF-8, which cannot arise here: the two commands
// print only numbers, booleans and field names written in this file.
void printOrdered(const OrderedJson& object) {
    std::cout << object.dump() << '\n' << std::flush;
}

// Returns only a grid that was read without error; every other case leaves through fail(), so
// callers need no check of their own.
IntGrid loadBoard(const CliArgs& parsed) {
    std::string path = parsed.require("board");
    if (path.empty()) fail("--board needs a file path");
    BoardFile board = readBoardFile(path);
    if (!board.ok()) fail(path + ": " + board.error);
    return board.grid;
}

// A board on its own, without a play screen: the search and the counter only read the grids.
std::unique_ptr<Map> standaloneMap(const IntGrid& grid) {
    auto m = std::make_unique<Map>();
    m->row = grid.rows();
    m->col = grid.cols();
    // The board becomes layer 0, the index runCount passes to the counter. The ice grid has the
    // same size and holds -1 throughout, so no cell carries ice.
    m->MAP = {grid};
    m->MAP_FROZEN = {IntGrid(grid.rows(), grid.cols(), -1)};
    return m;
}

// first is the index of the cell's row in pos, with the column right after it, so the caller must
// have checked the argument count. The names in the messages follow from it: first = 2 gives 2 / 2
// + 1 = 2, hence R2 and C2.
OptVec2 cellArg(const std::vector<std::string>& pos, int first, const IntGrid& grid) {
    const std::string rName = "R" + std::to_string(first / 2 + 1),
                      cName = "C" + std::to_string(first / 2 + 1);
    int r = parseInt(pos[first], rName);
    int c = parseInt(pos[first + 1], cName);
    // The outer margin is accepted too: a 12 by 18 board takes rows 0 to 11 and columns 0 to 17.
    if (!grid.contains(r, c)) {
        fail("cell (" + std::to_string(r) + "," + std::to_string(c) + ") given as " + rName + " " + cName +
             " is outside the board (rows 0.." + std::to_string(grid.rows() - 1) + ", columns 0.." +
             std::to_string(grid.cols() - 1) + ")");
    }
    return Vec2(r, c);
}

OrderedJson cellJson(const Vec2& v) {
    return OrderedJson::array({v.R, v.C});
}

}  // namespace

int runConnect(const std::vector<std::string>& args) {
    CliArgs parsed = parseArgs(args, {"board"});
    const std::vector<std::string>& pos = parsed.positional;
    if (pos.size() < 4) fail("missing arguments: connect --board FILE R1 C1 R2 C2");
    if (pos.size() > 4) fail("unexpected argument \"" + pos[4] + "\": connect --board FILE R1 C1 R2 C2");
    IntGrid grid = loadBoard(parsed);
    OptVec2 a = cellArg(pos, 0, grid);
    OptVec2 b = cellArg(pos, 2, grid);

    auto m = standaloneMap(grid);
    bool connected = m->checkPaire(a, b, true);
    OrderedJson path = OrderedJson::array();
    // LPath is read only after a successful search; otherwise the printed path stays an empty
    // array. Two cells that do not connect are still a valid answer, with exit code 0.
    if (connected)
        for (const Vec2& v : m->LPath) path.push_back(cellJson(v));
    printOrdered({{"connected", connected}, {"path", path}});
    return 0;
}

int runCount(const std::vector<std::string>& args) {
    CliArgs parsed = parseArgs(args, {"board"});
    const std::vector<std::string>& pos = parsed.positional;
    if (!pos.empty()) fail("unexpected argument \"" + pos[0] + "\": count --board FILE");
    IntGrid grid = loadBoard(parsed);

    auto m = standaloneMap(grid);
    // This call has to come first: it fills the two lists and the remaining-tile number printed
    // below. Entry i of one list pairs with entry i of the other.
    int count = m->getNumberKobbleCanEat(0);
    OrderedJson pairs = OrderedJson::array();
    for (std::size_t i = 0; i < m->list_kobble_can_eat1.size(); ++i)
        pairs.push_back(
            OrderedJson::array({cellJson(m->list_kobble_can_eat1[i]), cellJson(m->list_kobble_can_eat2[i])}));
    printOrdered({{"count", count}, {"remain", m->numberKobbleRemain}, {"pairs", pairs}});
    return 0;
}
