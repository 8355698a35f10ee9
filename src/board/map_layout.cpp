// Map: construction, the cell layout in the board's own units, touch-to-cell mapping and the state switch.
#include <algorithm>
#include <cmath>

#include "board/kobble.h"
#include "board/map.h"
#include "board/path_system.h"
#include "persistence/custom_debug.h"
#include "platform/engine.h"

// Converts between grid cells and board units, and fits the board into a view. LMap() derives a
// square cell from the camera and stores the cell centres in POS; touchToCell() inverts the same
// formula, so the two must change together. Fitting alters only the scale and position of
// boardRoot, leaving MIN_X, MIN_Y and POS in unscaled units. LMap() therefore has to run before
// touches are mapped or the board is fitted.
Map::Map() = default;
Map::~Map() = default;

void Map::awake() {
    ins = this;
    if (!boardRoot) boardRoot = &node();
}

void Map::onDestroy() {
    // Another board may already have taken over ins; clearing it then would cut that board off.
    if (ins == this) ins = nullptr;
}

BoardSounds& Map::sound() {
    // Supplied sounds win; the direct player is built on first need and kept for later calls.
    if (sounds) return *sounds;
    if (!directSounds_) directSounds_ = std::make_unique<DirectBoardSounds>(engine().audio());
    return *directSounds_;
}

int Map::randomRange(int minInclusive, int maxExclusive) {
    return engine().random().range(minInclusive, maxExclusive);
}

void Map::LMap(int row_, int col_, int index) {
    const double s = engine().camera().orthographicSize;
    const double a = engine().camera().aspect();
    MAP_WIDTH = static_cast<int>(std::trunc(s * a * 3.75));
    MAP_HEIGHT = static_cast<int>(std::trunc(s * 3.75));
    // The outer ring is margin and is left out of the division, so both counts must exceed 2. With
    // s = 160, aspect 0.5, 14 rows and 8 columns, the map is 300 by 600, giving 300 / 6 = 50 wide
    // and 552 / 12 = 46 high; the smaller, 46, becomes both sides.
    CELL_WIDH = MAP_WIDTH / (col_ - 2);
    CELL_HEIGHT = (MAP_HEIGHT - 48) / (row_ - 2);
    CustomDebug::Log("Cell_height : " + std::to_string(CELL_HEIGHT));
    if (CELL_WIDH < CELL_HEIGHT)
        CELL_HEIGHT = CELL_WIDH;
    else
        CELL_WIDH = CELL_HEIGHT;
    CustomDebug::Log("Screen_width : " + std::to_string(s * a));
    CustomDebug::Log("Screen_height : " + std::to_string(s));
    CustomDebug::Log("Cell_width : " + std::to_string(CELL_WIDH));
    CustomDebug::Log("Cell_height : " + std::to_string(CELL_HEIGHT));

    while (static_cast<int>(MAP.size()) <= index) MAP.emplace_back();
    while (static_cast<int>(MAP_FROZEN.size()) <= index) MAP_FROZEN.emplace_back();
    while (static_cast<int>(MAP_KOBBLES.size()) <= index) MAP_KOBBLES.emplace_back();
    MAP[index] = IntGrid(row_, col_, -1);
    MAP_FROZEN[index] = IntGrid(row_, col_, -1);
    MAP_KOBBLES[index] = KobbleGrid(row_, col_);
    // Unlike the three grids above, which are kept per index, POS is single and is replaced on
    // every call.
    POS = PosGrid(row_, col_);

    // MIN_X is the left edge of column 0, but MIN_Y is the centre line of row 0, which is why only
    // x gains half a cell below. With 8 columns of 46, MIN_X is -184 and column 1 is centred at
    // -184 + 46 + 23 = -115.
    MIN_X = (CELL_WIDH * -col_) / 2;
    MIN_Y = 0 - CELL_HEIGHT / 2 - static_cast<int>(std::trunc(s)) + GameConfig::map_margin_bottom;
    for (int r = 0; r < row_; ++r) {
        for (int c = 0; c < col_; ++c) {
            int x = MIN_X + c * CELL_WIDH + CELL_WIDH / 2;
            int y = MIN_Y + r * CELL_HEIGHT;
            POS[r][c] = Vector3(static_cast<float>(x), static_cast<float>(y), 1.0f);
        }
    }
    CustomDebug::Log("khoi tao map");
}

Node* Map::getKobble(int r, int c) const {
    if (indexMap >= static_cast<int>(MAP_KOBBLES.size())) return nullptr;
    const KobbleGrid& g = MAP_KOBBLES[indexMap];
    // Cells off the grid give null, so callers can pass an unchecked touch cell.
    if (r < 0 || c < 0 || r >= g.rows() || c >= g.cols()) return nullptr;
    return g[r][c];
}

Kobble* Map::getKobbleClass(int r, int c) const {
    Node* n = getKobble(r, c);
    return n ? n->getBehaviour<Kobble>() : nullptr;
}

Vec2 Map::touchToCell(float x, float y, int W, int H) const {
    // Pixels become units of a view 320 high, centred on zero. On a 1080 by 1920 screen the right
    // edge gives 540 / 1080 * 0.5625 * 320 = 90.
    float wx = ((x - static_cast<float>(W / 2)) / W) * (static_cast<float>(W) / H) * 320.0f;
    float wy = ((y - static_cast<float>(H / 2)) / H) * 320.0f;
    Vector3 local(wx, wy, 0.0f);
    // The board may be scaled into the view: undo that before the cell formula.
    if (boardRoot) local = boardRoot->inverseTransformPoint(local);
    // Truncation goes towards zero, so a touch less than one cell left of the board still lands in
    // margin column 0; farther out the result is negative, and it is not clamped. For MIN_X = -184
    // and cells of 46, x = -115 gives 69 / 46 = 1.5, column 1.
    int c = static_cast<int>(std::trunc((local.x - MIN_X) / CELL_WIDH));
    int r = static_cast<int>(std::trunc((local.y - MIN_Y + CELL_HEIGHT / 2) / CELL_HEIGHT));
    return Vec2(r, c);
}

void Map::fitBoardInto(float left, float bottom, float width, float height) {
    if (!boardRoot || width <= 0 || height <= 0) return;
    const float boardW = static_cast<float>(col * CELL_WIDH);
    const float boardH = static_cast<float>(row * CELL_HEIGHT);
    const float boardLeft = static_cast<float>(MIN_X);
    const float boardBottom = static_cast<float>(MIN_Y - CELL_HEIGHT / 2);
    // The tighter direction decides, so the whole grid, margin ring included, stays inside the
    // area.
    const float scale = std::min(width / boardW, height / boardH);
    boardRoot->localScale = Vector3(scale, scale, 1.0f);
    Vector3 boardCentre(boardLeft + boardW / 2, boardBottom + boardH / 2, 0.0f);
    Vector3 target(left + width / 2, bottom + height / 2, 0.0f);
    // Scaling happens about the root's origin, not the board's centre, so the centre's scaled
    // offset is taken off the target.
    Vector3 at = target - boardCentre * scale;
    boardRoot->setPosition(Vector3(at.x, at.y, boardRoot->position().z));
}

Rect Map::localBoxOf(CellBox box) const {
    // Around the cell centres as placed (their integer halves may sit half a unit off the grid lines).
    const float cw = static_cast<float>(CELL_WIDH), ch = static_cast<float>(CELL_HEIGHT);
    // With cells of 45 and MIN_X = -180, column 0 is centred at -158, because 45 / 2 truncates to
    // 22; its box therefore starts at -180.5.
    const float x0 = static_cast<float>(MIN_X + box.colMin * CELL_WIDH + CELL_WIDH / 2) - cw / 2;
    const float y0 = static_cast<float>(MIN_Y + box.rowMin * CELL_HEIGHT) - ch / 2;
    return {x0, y0, box.cols() * cw, box.rows() * ch};
}

void Map::fitOutlineInto(CellBox outline, float left, float bottom, float width, float height) {
    if (!boardRoot || width <= 0 || height <= 0 || CELL_WIDH <= 0 || outline.rows() <= 0 ||
        outline.cols() <= 0)
        return;
    const CellBox full;
    const float fullCell = std::min(width / full.cols(), height / full.rows());
    // The third limit keeps a small outline from being blown up: two columns in a width of 400
    // would otherwise allow cells of 200.
    const float cell =
        std::min({width / outline.cols(), height / outline.rows(), fullCell * kLargestCellOverFullBoard});
    const float scale = cell / static_cast<float>(CELL_WIDH);
    const Rect box = localBoxOf(outline);
    boardRoot->localScale = Vector3(scale, scale, 1.0f);
    Vector3 boxCentre(box.x + box.width / 2, box.y + box.height / 2, 0.0f);
    Vector3 target(left + width / 2, bottom + height / 2, 0.0f);
    Vector3 at = target - boxCentre * scale;
    boardRoot->setPosition(Vector3(at.x, at.y, boardRoot->position().z));
    // Recorded only after a real fit; the early return leaves the previous outline in place.
    fittedOutline = outline;
}

void Map::fitToOutline(CellBox outline) {
    // Until a positive fit width is set there is no area to fit into, and the request is dropped.
    if (fitWidth > 0.0f) fitOutlineInto(outline, fitLeft, fitBottom, fitWidth, fitHeight);
}

Vector3 Map::getUIPosition(Vec2 pos) const {
    // POS is indexed without a range check, so the cell must lie inside the grid LMap() built.
    Vector3 world = boardRoot ? boardRoot->transformPoint(POS[pos.R][pos.C]) : POS[pos.R][pos.C];
    // Through the screen: the canvas need not be centred on the window (a safe area cut out of it).
    Vector3 at = engine().canvasScaler().screenToCanvas(engine().camera().worldToScreenPoint(world));
    return Vector3(at.x, at.y, 0.0f);
}

float Map::getUISize() const {
    // The width of one cell: the distance between two projected points one cell apart (projecting a
    // single point would add half the canvas to it).
    Vector3 p(static_cast<float>(CELL_WIDH), 0.0f, 0.0f), o;
    Vector3 a = boardRoot ? boardRoot->transformPoint(p) : p;
    Vector3 b = boardRoot ? boardRoot->transformPoint(o) : o;
    const Camera& cam = engine().camera();
    // Subtracting cancels the board's offset and leaves its scale: viewport x of 0.6 and 0.5 on a
    // canvas 1000 wide gives 100.
    return (cam.worldToViewportPoint(a).x - cam.worldToViewportPoint(b).x) * engine().canvasScaler().width();
}

void Map::resetCamera() {
    resetCameraZoom();
    if (finger) finger->setPosition(Vector3(9999.0f, 9999.0f, 0.0f));
}

void Map::changeState(MapState state) {
    // Re-entering the current state touches neither the flag nor the clocks.
    if (state == mapState) return;
    mapState = state;
    switch (state) {
        case MapState::eating:
            checking_paire = true;
            break;
        case MapState::playing:
            checking_paire = false;
            setGeneratorClocksPaused(false);
            break;
        case MapState::result:
        case MapState::pause:
            checking_paire = true;
            setGeneratorClocksPaused(true);
            break;
        // These states leave the generator clocks as they were: coming from pause, they stay
        // paused until playing resumes them.
        case MapState::moving:
        case MapState::none:
        case MapState::dialog_recover:
            checking_paire = false;
            break;
    }
}

void Map::start() {
    ins = this;
    row = GameConfig::map_start_row;
    col = GameConfig::map_start_col;
    if (!pathSystem) pathSystem = node().getBehaviour<PathSystem>();
    if (pathSystem) {
        // Links that are already set are kept; only empty ones are filled with this board.
        if (!pathSystem->mapCS) pathSystem->mapCS = this;
        if (!pathSystem->map) pathSystem->map = &node();
    }
    // The rules start last, when the grid size and the path search are already in place.
    if (rules_) rules_->start();
}
