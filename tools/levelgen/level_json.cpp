// Writes a generated level as its JSON file text, by hand, so the layout never depends on a library version.
#include <sstream>

#include "level_spec.h"

namespace levelgen {

namespace {

// Only integers and fixed key names go into the text, so no JSON escaping is needed.
std::string cellObject(const Vec2& c) {
    return "{\"row\": " + std::to_string(c.R) + ", \"col\": " + std::to_string(c.C) + "}";
}

// A list of one-line objects, one per line, under `indent`.
void writeList(std::ostringstream& out, const std::vector<std::string>& items, const std::string& indent) {
    // An empty list stays on its key's line as [], without the line breaks that the code below
    // would add.
    if (items.empty()) {
        out << "[]";
        return;
    }
    out << "[\n";
    // JSON allows no comma after the last item: with three items, indexes 0 and 1 get one and
    // index 2 gets only the line break.
    for (size_t i = 0; i < items.size(); ++i)
        out << indent << "  " << items[i] << (i + 1 < items.size() ? ",\n" : "\n");
    // No line break follows the closing bracket; levelJson adds what comes next, since only it
    // knows whether another key follows.
    out << indent << "]";
}

std::vector<std::string> cellItems(const std::vector<Vec2>& cells) {
    std::vector<std::string> items;
    for (const Vec2& c : cells) items.push_back(cellObject(c));
    return items;
}

}  // namespace

std::string levelJson(const LevelSpec& s) {
    std::ostringstream out;
    out << "{\n";
    out << "  \"time_dead\": " << s.timeDead << ",\n";
    out << "  \"time_star_1\": " << s.timeStar1 << ",\n";
    out << "  \"time_star_2\": " << s.timeStar2 << ",\n";
    out << "  \"time_star_3\": " << s.timeStar3 << ",\n";
    out << "  \"list_map\": [\n    {\n";
    out << "      \"shape\": [\n";
    for (int r = 0; r < s.shape.rows(); ++r) {
        out << "        {\"shape_row\": [";
        // The separator goes before each number but the first, so a row never ends in a comma.
        for (int c = 0; c < s.shape.cols(); ++c) out << (c ? ", " : "") << s.shape[r][c];
        out << "]}" << (r + 1 < s.shape.rows() ? ",\n" : "\n");
    }
    out << "      ],\n";

    // Each list is first turned into one-line strings, then handed to writeList, which places the
    // commas and breaks.
    std::vector<std::string> rules;
    for (const Rule& r : s.rules)
        rules.push_back("{\"direction\": " + std::to_string(r.direction) +
                        ", \"cell1\": " + cellObject(r.cell1) + ", \"cell2\": " + cellObject(r.cell2) + "}");
    out << "      \"constraint\": ";
    writeList(out, rules, "      ");
    std::vector<std::string> tiles;
    for (const FixedTile& t : s.fixedTiles)
        tiles.push_back("{\"row\": " + std::to_string(t.cell.R) + ", \"col\": " + std::to_string(t.cell.C) +
                        ", \"id\": " + std::to_string(t.id) + "}");
    // The comma that ends the previous list is written here with the next key, because writeList
    // stops right after its bracket.
    out << ",\n      \"kobble_fixed\": ";
    writeList(out, tiles, "      ");
    out << ",\n      \"stones_fixed\": ";
    writeList(out, cellItems(s.stones), "      ");
    out << ",\n      \"stones_moving\": ";
    writeList(out, cellItems(s.crates), "      ");
    out << ",\n      \"frozens_fixed\": ";
    writeList(out, cellItems(s.ice), "      ");
    out << "\n    }\n  ],\n";

    std::vector<std::string> rewards;
    for (const Reward& r : s.rewards) {
        std::string item =
            "{\"type\": " + std::to_string(r.type) + ", \"number\": " + std::to_string(r.number);
        // Gives the keys probability0 to probability3, one for each slot of Reward::probability; a
        // change of that array's size must be made here too.
        for (int k = 0; k < 4; ++k)
            item += ", \"probability" + std::to_string(k) + "\": " + std::to_string(r.probability[k]);
        rewards.push_back(item + "}");
    }
    out << "  \"reward\": ";
    writeList(out, rewards, "  ");
    std::vector<std::string> gens;
    for (const Generator& g : s.generators)
        gens.push_back("{\"type\": " + std::to_string(g.type) +
                       ", \"time_gen_wait\": " + std::to_string(g.waitSeconds) +
                       ", \"time_gen\": " + std::to_string(g.runSeconds) + "}");
    out << ",\n  \"auto_gen\": ";
    writeList(out, gens, "  ");
    out << "\n}\n";
    return out.str();
}

}  // namespace levelgen
