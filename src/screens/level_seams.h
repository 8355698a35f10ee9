// What the level lists borrow from screens beside them: the scene loader, the popup and the music,
// through the calls the program sets (persistence/game_calls.h), each with a small stand-in so the
// lists work on their own.
#pragma once

class Engine;
class Node;

struct LevelSeams {
    static void loadGamePlay(Engine& engine);
    static void musicBack(Engine& engine);
    static void musicFromStart(Engine& engine);
    static void show(Node& popup);
    static void hide(Node& popup);
};
