// Puts the sound system, the pause panel, the leave panel and the settings bar into their scenes.
#pragma once

class Engine;
class Node;

// Adds the extensions to "Main", "GamePlay" and the other menu scenes, and routes the play
// layer's sound seams through the sound system. Call after the scenes are registered.
void registerSoundScreens(Engine& engine);

// The extensions themselves, for tests that build one scene by hand.
void extendMainWithSettings(Engine& engine, Node& root);
void extendPlayWithPause(Engine& engine, Node& root);
// A sound system for a scene that has no other use of this file.
Node* addSoundSystem(Engine& engine, Node& root);
