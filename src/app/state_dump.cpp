// The end-of-run state dump of the game program.
#include "app/state_dump.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/map.h"
#include "persistence/play_modes.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "play/level_bot.h"

namespace {

nlohmann::json cellJson(Engine& engine, const Map& map, Vec2 cell) {
    Vector3 p = LevelBot::pixelOf(map, cell, engine.screen().width, engine.screen().height);
    return {{"cell", {cell.R, cell.C}}, {"pixel", {static_cast<int>(p.x), static_cast<int>(p.y)}}};
}

// Every button a player could press now, by name and path, with its centre in touch pixels.
void listButtons(Engine& engine, const Node& node, const std::string& path, bool canvas, nlohmann::json& out) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    // Shrunk to nothing (a level list's other pages): nothing under it can be touched.
    if (node.localScale.x == 0.0f || node.localScale.y == 0.0f) return;
    canvas = canvas || node.get<Canvas>() != nullptr;
    const std::string here = path.empty() ? node.name : path + "/" + node.name;
    if (const Button* b = node.get<Button>(); b && b->interactable) {
        Vector3 at = node.parent() ? node.parent()->transformPoint(node.localPosition) : node.localPosition;
        Vector3 p = canvas ? engine.canvasScaler().canvasToScreen(at) : engine.camera().worldToScreenPoint(at);
        out.push_back({{"name", node.name}, {"path", here}, {"pixel", {std::lround(p.x), std::lround(p.y)}}});
    }
    for (const Node* child : node.children()) listButtons(engine, *child, here, canvas, out);
}

}  // namespace

std::string describeGameState(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeScene();
    out["timeScale"] = engine.timeScale();
    nlohmann::json buttons = nlohmann::json::array();
    for (const Node* root : {&engine.sceneRoot(), &engine.persistentRoot()})
        for (const Node* child : root->children()) listButtons(engine, *child, "", false, buttons);
    out["buttons"] = buttons;
    Map* map = engine.findBehaviour<Map>();
    if (!map || map->MAP.empty()) return out.dump();
    out["modePlay"] = PlayModes::modePlay;
    out["level"] = PlayModes::currentLevel;
    out["mapState"] = static_cast<int>(map->mapState);
    const IntGrid& g = map->MAP[map->indexMap];
    nlohmann::json grid = nlohmann::json::array();
    int tiles = 0;
    for (int r = 0; r < g.rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < g.cols(); ++c) {
            row.push_back(g[r][c]);
            if (g[r][c] >= 0 && g[r][c] < 97) ++tiles;
        }
        grid.push_back(row);
    }
    out["grid"] = grid;
    out["tiles"] = tiles;
    nlohmann::json pairs = nlohmann::json::array();
    std::size_t n = std::min(map->list_kobble_can_eat1.size(), map->list_kobble_can_eat2.size());
    for (std::size_t i = 0; i < n; ++i)
        pairs.push_back({cellJson(engine, *map, map->list_kobble_can_eat1[i]),
                         cellJson(engine, *map, map->list_kobble_can_eat2[i])});
    out["pairs"] = pairs;
    return out.dump();
}

bool writeGameState(Engine& engine, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << describeGameState(engine) << '\n';
    return static_cast<bool>(f);
}
