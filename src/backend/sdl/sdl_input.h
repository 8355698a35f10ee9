// SDL events into the game's input: mouse and touch become the one touch (pixels, origin bottom-left),
// Escape and the device back key become "Escape", letters and digits their names; window and app
// events reach the loop through hooks.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

class Input;

// The window's size in screen points (mouse events) and in drawn pixels (the game's touches).
struct PointScale {
    int pointWidth = 1;
    int pointHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

class SdlInput {
  public:
    struct Hooks {
        std::function<void()> onBackground;  // focus lost or the app is leaving the screen
        std::function<void()> onForeground;
        std::function<void()> onResize;  // the drawable size may have changed
        // The graphics context was lost or reset (a phone's app coming back): textures are gone.
        std::function<void()> onGraphicsReset;
        std::function<void()> onLowMemory;  // the system is short of memory: drop what can be remade
    };

    SdlInput(Input& input, Hooks hooks) : input_(input), hooks_(std::move(hooks)) {}

    // Feeds one event to the game.
    void handle(const SDL_Event& event, const PointScale& scale);
    // SDL_QUIT (or the system ending the app) was seen.
    bool quitRequested() const { return quit_; }

    // "Escape", "A".."Z", "0".."9", or empty for keys the game has no name for.
    static std::string keyName(const SDL_Keysym& key);

  private:
    void touch(int phase, float x, float y);
    void hook(const std::function<void()>& fn) {
        if (fn) fn();
    }

    Input& input_;
    Hooks hooks_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};
