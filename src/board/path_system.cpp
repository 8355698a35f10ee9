// PathSystem: the line through the recorded cells and a burst at each end, both short-lived.
#include "board/path_system.h"

#include "board/map.h"
#include "board/path_item.h"
#include "platform/engine.h"

void PathSystem::draw(const std::vector<Vec2>& cells, bool isEnemy) {
    if (cells.empty() || !mapCS) return;
    if (cells.size() > 1) {
        if (Node* lineObj = engine().instantiate(prb_Line, map)) {
            Line& line = lineObj->add<Line>();
            line.useWorldSpace = false;
            line.startWidth = line.endWidth = 3.0f;
            line.points.clear();
            for (const Vec2& c : cells) line.points.push_back(mapCS->POS[c.R][c.C]);
        }
    }
    drawExplore(mapCS->POS[cells.front().R][cells.front().C], isEnemy);
    drawExplore(mapCS->POS[cells.back().R][cells.back().C], isEnemy);
}

void PathSystem::drawExplore(Vector3 position, bool isEnemy) {
    Node* burst = engine().instantiate(isEnemy ? "Prefab/ItemExploreEnemy" : "Prefab/ItemExplore", map);
    if (!burst) return;
    burst->localPosition = position;
    // Sized to the cell, whatever scale the board is drawn at: sparks an eighth of a tile flying a tile
    // and a half.
    if (ParticleBurst* p = burst->get<ParticleBurst>()) {
        p->speed = 3.0f * static_cast<float>(Map::CELL_WIDH);
        p->size = 0.13f * static_cast<float>(Map::CELL_WIDH);
    }
    PathItem* item = burst->getBehaviour<PathItem>();
    if (!item) item = burst->addBehaviour<PathItem>();
    item->isLive = true;
    item->timeToLive = timeLive;
}
