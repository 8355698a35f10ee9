// The end-of-run state dump of the game program.
#include "app/state_dump.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/map.h"
#include "board/tile_codes.h"
#include "persistence/play_modes.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/text.h"
#include "play/level_bot.h"

namespace {

// Gives a cell's row and column together with the point LevelBot::pixelOf finds for it at the
// current window size. The casts drop the fraction, so 120.9 becomes 120, while button centres are
// rounded.
nlohmann::json cellJson(Engine& engine, const Map& map, Vec2 cell) {
    Vector3 p = LevelBot::pixelOf(map, cell, engine.screen().width, engine.screen().height);
    return {{"cell", {cell.R, cell.C}}, {"pixel", {static_cast<int>(p.x), static_cast<int>(p.y)}}};
}

// Every button a player could press now, by name and path, with its centre in touch pixels.
void listButtons(Engine& engine, const Node& node, const std::string& path, bool canvas,
                 nlohmann::json& out) {
    // Returning here drops the whole subtree, so a button under an inactive parent is left out
    // even if it is active itself.
    if (!node.activeSelf() || node.isDestroyed()) return;
    // Shrunk to nothing (a level list's other pages): nothing under it can be touched.
    if (node.localScale.x == 0.0f || node.localScale.y == 0.0f) return;
    // Once a Canvas is met, the flag holds for everything below it. It is passed by value, so
    // siblings outside the canvas keep their own.
    canvas = canvas || node.get<Canvas>() != nullptr;
    const std::string here = path.empty() ? node.name : path + "/" + node.name;
    if (const Button* b = node.get<Button>(); b && b->interactable) {
        // localPosition is relative to the parent, so the parent's transform has to carry it; a
        // node without a parent is already in the outermost space.
        Vector3 at = node.parent() ? node.parent()->transformPoint(node.localPosition) : node.localPosition;
        // Nodes under a canvas are placed in canvas units and the rest in world units, so each
        // kind needs its own conversion to pixels.
        Vector3 p =
            canvas ? engine.canvasScaler().canvasToScreen(at) : engine.camera().worldToScreenPoint(at);
        out.push_back({{"name", node.name}, {"path", here}, {"pixel", {std::lround(p.x), std::lround(p.y)}}});
    }
    // Children are visited even when this node has no button or one that cannot be pressed.
    for (const Node* child : node.children()) listButtons(engine, *child, here, canvas, out);
}

// Gives x, y, width, height as a JSON array, each rounded to a tenth: 12.34 becomes 12.3.
nlohmann::json rectJson(float x, float y, float w, float h) {
    auto r = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    return {r(x), r(y), r(w), r(h)};
}

// A world rectangle in pixels, origin bottom-left.
nlohmann::json worldRectJson(const Engine& engine, float left, float bottom, float width, float height) {
    // Two opposite corners are projected and subtracted, which gives the right box only while the
    // view is not rotated.
    Vector3 a = engine.camera().worldToScreenPoint(Vector3(left, bottom, 0.0f));
    Vector3 b = engine.camera().worldToScreenPoint(Vector3(left + width, bottom + height, 0.0f));
    return rectJson(a.x, a.y, b.x - a.x, b.y - a.y);
}

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. An accented
// letter stored as C3 A9 counts once, where size() would give 2.
std::size_t glyphCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

// The drawn rectangles (pictures and texts) of a bar of the interface, in pixels, origin bottom-left.
// A text's box is estimated from its size: an em high and six tenths of one wide per letter, which
// is a little more than the game's font takes.
void listDrawnRects(const Engine& engine, const Node& node, const std::string& path, nlohmann::json& out) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    const std::string here = path.empty() ? node.name : path + "/" + node.name;
    const CanvasScaler canvas = engine.canvasScaler();
    // Takes in the scale of the node's ancestors as well as the canvas's own, so sizes given in
    // node units come out in pixels.
    const Vector3 scale = node.lossyScale() * canvas.scale();
    const Vector3 centre = canvas.canvasToScreen(node.position());
    auto add = [&](const char* kind, float w, float h) {
        // A mirrored node has a negative scale; without abs its box would have a negative width or
        // height.
        w = std::abs(w * scale.x), h = std::abs(h * scale.y);
        nlohmann::json e{
            {"path", here}, {"kind", kind}, {"rect", rectJson(centre.x - w / 2, centre.y - h / 2, w, h)}};
        // The std::string makes this compare the characters rather than two pointers. Dividing by
        // the screen scale turns pixels into dp: 60 pixels at scale 2 are 30 dp.
        if (kind == std::string("text"))
            e["height_dp"] = std::round(h / engine.screen().scale * 10.0f) / 10.0f;
        if (node.get<Button>()) e["button"] = true;
        out.push_back(e);
    };
    // Disabled or fully transparent pictures are left out, but their children are still visited
    // below.
    if (const Image* i = node.get<Image>(); i && i->enabled && i->colour.a > 0.0f)
        add("image", i->size.x, i->size.y);
    // A width set on the text wins over the estimate. Without one, "Play" at size 40 gets 0.6 * 40
    // * 4 = 96 by 40, before scaling.
    if (const Text* t = node.get<Text>(); t && t->enabled && !t->text.empty())
        add("text", t->size.x > 0.0f ? t->size.x : 0.6f * t->fontSize * glyphCount(t->text), t->fontSize);
    for (const Node* child : node.children()) listDrawnRects(engine, *child, here, out);
}

// Where the board sits: the outline's box and the room it was fitted into, in pixels; the cell
// pitch in pixels and dp; the box around every tile's cell.
nlohmann::json layoutJson(const Engine& engine, const Map& map) {
    const CellBox& o = map.fittedOutline;
    const Rect box = map.localBoxOf(o);
    // Without a board root both corners stay at zero, and so does the pitch worked out from them.
    const Vector3 low =
        map.boardRoot ? map.boardRoot->transformPoint(Vector3(box.x, box.y, 0.0f)) : Vector3();
    const Vector3 high =
        map.boardRoot ? map.boardRoot->transformPoint(Vector3(box.x + box.width, box.y + box.height, 0.0f))
                      : Vector3();
    // The outline's world width shared among its columns, then turned into pixels: 7 units over 14
    // columns at 100 pixels per unit give 50.
    const float pitch = (high.x - low.x) / o.cols() * engine.camera().pixelsPerUnit();
    nlohmann::json out{
        {"outline", {o.rowMin, o.rowMax, o.colMin, o.colMax}},
        {"board", worldRectJson(engine, low.x, low.y, high.x - low.x, high.y - low.y)},
        {"free", worldRectJson(engine, map.fitLeft, map.fitBottom, map.fitWidth, map.fitHeight)},
        {"pitch_px", std::round(pitch * 100.0f) / 100.0f},
        {"pitch_dp", std::round(pitch / engine.screen().scale * 100.0f) / 100.0f}};
    const IntGrid& g = map.MAP[map.indexMap];
    // The limits start inside out so that the first tile replaces all four. With no tiles left
    // they stay that way, and the test after the loops leaves tilesBox out.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            if (!isTileCode(g[r][c])) continue;
            Vector3 p = LevelBot::pixelOf(map, Vec2(r, c), engine.screen().width, engine.screen().height);
            // pixelOf is taken as the cell's centre, so half a pitch is added on each side; the
            // same pitch serves both directions, which treats cells as square.
            minX = std::min(minX, p.x - pitch / 2), maxX = std::max(maxX, p.x + pitch / 2);
            minY = std::min(minY, p.y - pitch / 2), maxY = std::max(maxY, p.y + pitch / 2);
        }
    if (maxX > minX) out["tilesBox"] = rectJson(minX, minY, maxX - minX, maxY - minY);
    return out;
}

}  // namespace

// Builds the dump in two stages: scene, buttons, window and bars for any scene, then the board's
// entries when a Map with a grid exists.
std::string describeGameState(Engine& engine) {
    nlohmann::json out;
    out["scene"] = engine.scenes().activeScene();
    out["timeScale"] = engine.timeScale();
    nlohmann::json buttons = nlohmann::json::array();
    // The persistent root is walked as well as the scene's. Paths start at the roots' children, so
    // the root names do not appear in them.
    for (const Node* root : {&engine.sceneRoot(), &engine.persistentRoot()})
        for (const Node* child : root->children()) listButtons(engine, *child, "", false, buttons);
    out["buttons"] = buttons;
    const Screen& screen = engine.screen();
    out["window"] = {{"width", screen.width},
                     {"height", screen.height},
                     {"scale", screen.scale},
                     {"safe", rectJson(screen.safeArea.x, screen.safeArea.y, screen.safeArea.width,
                                       screen.safeArea.height)}};
    // The bars around the board, as drawn now.
    nlohmann::json bars = nlohmann::json::array();
    // A bar the scene lacks is skipped. Each walk starts with an empty path, so entries begin with
    // "TopBar" rather than "Canvas/TopBar".
    for (const char* name : {"Canvas/TopBar", "Canvas/objBottom", "Canvas/tutorialHint"})
        if (const Node* bar = engine.find(name)) listDrawnRects(engine, *bar, "", bars);
    if (!bars.empty()) out["bars"] = bars;
    Map* map = engine.findBehaviour<Map>();
    // Everything below reads MAP[indexMap], so this return must stay ahead of it. Readers of the
    // JSON have to treat the later keys as optional.
    if (!map || map->MAP.empty()) return out.dump();
    out["modePlay"] = static_cast<int>(PlayModes::modePlay);
    out["level"] = PlayModes::currentLevel;
    out["mapState"] = static_cast<int>(map->mapState);
    const IntGrid& g = map->MAP[map->indexMap];
    nlohmann::json grid = nlohmann::json::array();
    int tiles = 0;
    for (int r = 0; r < g.rows(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < g.cols(); ++c) {
            // The raw code is kept for every cell, tile or not, so positions in the array match
            // the board's rows and columns.
            row.push_back(g[r][c]);
            if (isTileCode(g[r][c])) ++tiles;
        }
        grid.push_back(row);
    }
    out["grid"] = grid;
    out["tiles"] = tiles;
    nlohmann::json pairs = nlohmann::json::array();
    // The lists run in parallel: entry i of each makes one pair. Taking the shorter length keeps
    // the loop within both if their sizes differ.
    std::size_t n = std::min(map->list_kobble_can_eat1.size(), map->list_kobble_can_eat2.size());
    for (std::size_t i = 0; i < n; ++i)
        pairs.push_back({cellJson(engine, *map, map->list_kobble_can_eat1[i]),
                         cellJson(engine, *map, map->list_kobble_can_eat2[i])});
    out["pairs"] = pairs;
    out["layout"] = layoutJson(engine, *map);
    return out.dump();
}

// Replaces any earlier file. If opening fails, the stream stays in a failed state, the write does
// nothing and the result is false.
bool writeGameState(Engine& engine, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << describeGameState(engine) << '\n';
    return static_cast<bool>(f);
}
