// The tutorial scene "Help": the play screen's board and buttons, run by the tutorial's script.
#pragma once

class Engine;
class Node;
class Resources;

inline constexpr const char* kTutorialSceneName = "Help";

// Registers "Help" (and the play screen's templates it shares); resources must outlive engine.
void registerTutorialScene(Engine& engine, const Resources& resources);
// Builds the scene under root (what the registered builder does).
void buildTutorialScene(Engine& engine, Node& root, const Resources& resources);
