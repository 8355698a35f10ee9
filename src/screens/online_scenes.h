// The online menu "OnlineMenu" and online play "OnlinePlay". This game has no online service, so both
// say so and offer the way back to the main menu.
#pragma once

#include <string>

class Engine;
class Node;

// What both screens tell the player.
inline const std::string kNoOnlineService = "Online play is not available in this version of the game.";

// Builds one of the two screens under root, titled `title`.
void buildOnlineScene(Engine& engine, Node& root, const std::string& title);
void registerOnlineScenes(Engine& engine);
