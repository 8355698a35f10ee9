// The play screen "GamePlay": the board, its countdown and displays, the item buttons and every panel.
#pragma once

class Engine;
class Node;
class Resources;

inline constexpr const char* kPlaySceneName = "GamePlay";

// Registers the templates the board needs and the "GamePlay" builder; resources must outlive engine.
void registerPlayScene(Engine& engine, const Resources& resources);
// Builds the screen under root (what the registered builder does).
void buildPlayScene(Engine& engine, Node& root, const Resources& resources);
