// Translating SDL events.
#include "backend/sdl/sdl_input.h"

#include "platform/input.h"

namespace {
// Turns each SDL event into at most one queued touch or key, a hook call or the quit flag. Mouse
// and finger share a single touch: mouseDown_ and fingerDown_ are never both set, so whichever
// source began the touch is the one that moves and ends it. Mouse positions go from window points
// to pixels through mouseX and mouseY, while finger positions are scaled directly from fractions.
// Events that don't belong to the current touch are dropped, so the queue gets no Moved or Ended
// without a Began.
enum Phase { Began, Moved, Ended };

// The half point aims at the centre of the point under the cursor. With 400 points over 800
// pixels, x 0 gives 1.0 and x 399 gives 799.0, so the result stays inside the window at both ends.
// pointWidth must not be zero.
float mouseX(int x, const PointScale& s) {
    return (static_cast<float>(x) + 0.5f) * s.pixelWidth / static_cast<float>(s.pointWidth);
}
// SDL counts rows from the top; the game counts from the bottom.
float mouseY(int y, const PointScale& s) {
    // With 300 points over 600 pixels, the top row 0 gives 599 and the bottom row 299 gives 1.
    return s.pixelHeight - (static_cast<float>(y) + 0.5f) * s.pixelHeight / static_cast<float>(s.pointHeight);
}
}  // namespace

std::string SdlInput::keyName(const SDL_Keysym& key) {
    if (key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK ||
        key.sym == SDLK_AC_BACK)
        return "Escape";
    SDL_Keycode k = key.sym;
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    // SDL numbers the keypad keys 1 to 9 and then 0, so keypad 0 falls outside this range and
    // needs its own test below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (k - SDLK_KP_1)));
    if (k == SDLK_KP_0) return "0";
    return {};
}

void SdlInput::touch(int phase, float x, float y) {
    input_.queueTouch(phase == Began   ? TouchPhase::Began
                      : phase == Moved ? TouchPhase::Moved
                                       : TouchPhase::Ended,
                      x, y);
}

void SdlInput::handle(const SDL_Event& e, const PointScale& s) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;

        case SDL_MOUSEBUTTONDOWN:
            // A press is ignored while a finger holds the touch, and mouse events that SDL made
            // from touches are skipped so that one tap doesn't count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                break;
            mouseDown_ = true;
            touch(Began, mouseX(e.button.x, s), mouseY(e.button.y, s));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(Moved, mouseX(e.motion.x, s), mouseY(e.motion.y, s));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            touch(Ended, mouseX(e.button.x, s), mouseY(e.button.y, s));
            break;

        // Fingers come as 0..1 of the window; only the first finger down is the game's touch.
        case SDL_FINGERDOWN:
            // A second finger is ignored for as long as it stays down: its down event is not kept,
            // so it can't take over when the first one lifts.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // Fractions need no point size and no half-point shift. On a window 600 pixels high, y
            // 0.25 from the top becomes 450 from the bottom.
            touch(Began, e.tfinger.x * s.pixelWidth, (1.0f - e.tfinger.y) * s.pixelHeight);
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            touch(Moved, e.tfinger.x * s.pixelWidth, (1.0f - e.tfinger.y) * s.pixelHeight);
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            touch(Ended, e.tfinger.x * s.pixelWidth, (1.0f - e.tfinger.y) * s.pixelHeight);
            break;

        case SDL_KEYDOWN:
            // A held key makes SDL send repeated key-downs; dropping them leaves one down for each
            // press.
            if (e.key.repeat) break;
            if (std::string name = keyName(e.key.keysym); !name.empty()) input_.queueKeyDown(name);
            break;
        case SDL_KEYUP:
            if (std::string name = keyName(e.key.keysym); !name.empty()) input_.queueKeyUp(name);
            break;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // SDL can send both events for one resize, so onResize has to cope with being
                // called twice in a row.
                case SDL_WINDOWEVENT_RESIZED:
                    hook(hooks_.onResize);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    hook(hooks_.onBackground);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    hook(hooks_.onForeground);
                    break;
                default:
                    break;
            }
            break;
        // Handled here on the game thread: SDL queues these before it holds the loop in the background.
        case SDL_APP_WILLENTERBACKGROUND:
            hook(hooks_.onBackground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            hook(hooks_.onForeground);
            break;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            hook(hooks_.onGraphicsReset);
            break;
        case SDL_APP_LOWMEMORY:
            hook(hooks_.onLowMemory);
            break;
        default:
            break;
    }
}
