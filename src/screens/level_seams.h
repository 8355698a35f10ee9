// What the level lists borrow from screens being written beside them: the scene loader and the popup.
#pragma once

#include <functional>

class Engine;
class Node;

// Each seam has a small stand-in so the lists work on their own; the real loader and popup take
// over by assigning these once at registration.
struct LevelSeams {
    // The loader's mission play load: "GamePlay" in background behind the loader's cover. The
    // stand-in loads without a cover and does nothing when "GamePlay" is already on.
    static inline std::function<void(Engine&)> loadLevelGamplayNormal;
    // The shared popup's show and hide of a panel inside its cover. The stand-in switches the
    // popup's parent cover on and off at once.
    static inline std::function<void(Node& popup)> showPopup;
    static inline std::function<void(Node& popup)> hidePopup;

    // The sound system's background music: keep it playing / start it again from its beginning.
    // The stand-in plays the play screen's loop when the music setting is on.
    static inline std::function<void(Engine&)> playMusicBack;
    static inline std::function<void(Engine&)> playMusicOff;

    static void loadGamePlay(Engine& engine);
    static void musicBack(Engine& engine);
    static void musicFromStart(Engine& engine);
    static void show(Node& popup);
    static void hide(Node& popup);
};
