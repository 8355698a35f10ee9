// SDL events into the game's touches and keys, and window events into the loop's hooks.
#include "backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

// The defaults describe the left button of a real mouse. Tests pass SDL_TOUCH_MOUSEID as `which`
// for the mouse events SDL derives from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, while the mouse
// builders above take whole window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The scancode is the key's place and sym its meaning; both are filled in so that a press looks as
// it does from SDL.
SDL_Event key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public testing::Test {
  protected:
    // The hooks go by position: background, foreground, resize, graphics reset, low memory. Each
    // only adds to its counter, so a test can tell which ran and how often.
    SdlInputTest()
        : sdl_(input_,
               SdlInput::Hooks{[this] { ++background_; }, [this] { ++foreground_; }, [this] { ++resized_; },
                               [this] { ++graphicsResets_; }, [this] { ++lowMemory_; }}) {}

    // The touches the game sees next frame.
    const std::vector<TouchEvent>& touches() {
        // Handled events become visible only when a frame begins, so each call starts a new one.
        // Call it once per batch and keep the reference, which points into input_; a second call
        // would move on to the next frame.
        input_.beginFrame();
        return input_.touches();
    }

    // A high-density window: 640 × 360 points drawn as 1280 × 720 pixels.
    PointScale retina_{640, 360, 1280, 720};
    Input input_;
    int background_ = 0, foreground_ = 0, resized_ = 0, graphicsResets_ = 0, lowMemory_ = 0;
    // Declared last because members are built in this order: sdl_ takes input_, and its hooks
    // write to the counters, so these must exist first and be destroyed after it.
    SdlInput sdl_;
};

// A mouse point becomes the middle of the pixels it covers, with y turned over. At two pixels a
// point, x = 10 gives 10 * 2 + 1 = 21, and y = 20 gives 41 from the top, so 720 - 41 = 679 from
// the bottom. The far corner (639, 359) gives 1279 and 720 - 719 = 1.
TEST_F(SdlInputTest, TheMouseIsTheTouchInDrawnPixelsFromTheBottomLeft) {
    sdl_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), retina_);
    sdl_.handle(mouseMotion(30, 20), retina_);
    sdl_.handle(mouseButton(SDL_MOUSEBUTTONUP, 639, 359), retina_);
    const auto& t = touches();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t[0].position.x, 21.0f);
    EXPECT_FLOAT_EQ(t[0].position.y, 720.0f - 41.0f);
    EXPECT_EQ(t[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t[1].position.x, 61.0f);
    EXPECT_EQ(t[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(t[2].position.x, 1279.0f);
    EXPECT_FLOAT_EQ(t[2].position.y, 1.0f);
}

TEST_F(SdlInputTest, MouseEventsThatAreNotATouchAreIgnored) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    };
    const Case cases[] = {
        {"a move with no button down", {mouseMotion(5, 5)}},
        {"the right button", {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)}},
        {"a release without a press", {mouseButton(SDL_MOUSEBUTTONUP, 5, 5)}},
        {"mouse events SDL made from a finger", {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)}},
    };
    // One SdlInput serves all the cases, so each must also leave no touch open: a press wrongly
    // taken in one case would let a later move or release through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SDL_Event& e : c.events) sdl_.handle(e, retina_);
        EXPECT_TRUE(touches().empty());
    }
}

// Finger 7 owns the touch from its press to its release, so finger 8 can neither move nor end it.
// Fractions scale straight to pixels: 0.25 of 1280 is 320, and 0.25 of 720 is 180 from the top, so
// 540 from the bottom. The release at 0.75 ends at 720 - 540 = 180.
TEST_F(SdlInputTest, TheFirstFingerIsTheTouchAndOtherFingersAreIgnored) {
    sdl_.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), retina_);
    sdl_.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), retina_);
    sdl_.handle(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), retina_);
    sdl_.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), retina_);
    sdl_.handle(finger(SDL_FINGERUP, 8, 0.8f, 0.8f), retina_);
    sdl_.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.75f), retina_);
    const auto& t = touches();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t[0].position.x, 320.0f);
    EXPECT_FLOAT_EQ(t[0].position.y, 540.0f);
    EXPECT_EQ(t[1].phase, TouchPhase::Moved);
    EXPECT_EQ(t[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(t[2].position.y, 180.0f);
}

TEST_F(SdlInputTest, KeysGetTheGamesNames) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        const char* name;
    };
    // The back key shares a name with Escape, and keypad digits share theirs with the top row, so
    // the game needs only one check for each pair. A key without a game name gives an empty
    // string.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape"},
        {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, "Escape"},
        {SDL_SCANCODE_A, SDLK_a, "A"},
        {SDL_SCANCODE_Z, SDLK_z, "Z"},
        {SDL_SCANCODE_7, SDLK_7, "7"},
        {SDL_SCANCODE_KP_3, SDLK_KP_3, "3"},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, "0"},
        {SDL_SCANCODE_F1, SDLK_F1, ""},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Keysym k{};
        k.scancode = c.scancode;
        k.sym = c.sym;
        EXPECT_EQ(SdlInput::keyName(k), c.name);
    }
}

TEST_F(SdlInputTest, KeyPressesReachTheGameOnceEvenWhenHeld) {
    sdl_.handle(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), retina_);
    // This is the system's auto-repeat of a held key. It must not count as a second press in the
    // frame after the first.
    sdl_.handle(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, true), retina_);
    input_.beginFrame();
    EXPECT_TRUE(input_.backPressed());
    input_.beginFrame();
    EXPECT_FALSE(input_.backPressed());
    EXPECT_TRUE(input_.backHeld());
    sdl_.handle(key(SDL_KEYUP, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), retina_);
    input_.beginFrame();
    EXPECT_TRUE(input_.keyUp("Escape"));
}

TEST_F(SdlInputTest, WindowAndAppEventsReachTheHooks) {
    sdl_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), retina_);
    SDL_Event leaving{};
    leaving.type = SDL_APP_WILLENTERBACKGROUND;
    sdl_.handle(leaving, retina_);
    sdl_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), retina_);
    sdl_.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), retina_);
    // Losing focus and entering the background each run the hook, so leaving the app once can call
    // it twice.
    EXPECT_EQ(background_, 2);
    EXPECT_EQ(foreground_, 1);
    EXPECT_EQ(resized_, 1);
    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET, SDL_APP_LOWMEMORY}) {
        SDL_Event e{};
        e.type = type;
        sdl_.handle(e, retina_);
    }
    // A device reset and a targets reset share one hook, while low memory has its own.
    EXPECT_EQ(graphicsResets_, 2);
    EXPECT_EQ(lowMemory_, 1);
    EXPECT_FALSE(sdl_.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    sdl_.handle(quit, retina_);
    EXPECT_TRUE(sdl_.quitRequested());
}

}  // namespace
