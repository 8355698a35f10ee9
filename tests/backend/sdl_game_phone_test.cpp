// What the front end does for a phone's sake, through its real frame loop: a reset graphics context or
// a low-memory warning makes every picture come again from its file, and the keyboard is shown exactly
// while the game asks for typing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "backend/sdl/picture_store.h"
#include "backend/sdl/sdl_game.h"
#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/sprite.h"
#include "support/temp_dir.h"

namespace {

// Asks for typing every frame while switched on, as the name box does while open.
struct Typing : Behaviour {
    bool wanted = false;
    void update() override {
        if (wanted) engine().input().askForTyping();
    }
};

class SdlGamePhoneTest : public testing::Test {
  protected:
    void SetUp() override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF00FF00u);
        ASSERT_EQ(IMG_SavePNG(s, dir_.file("green.png").c_str()), 0);
        SDL_FreeSurface(s);
        setenv("PAIRVALE_ASSETS", dir_.path().c_str(), 1);
        GameLaunch launch;
        launch.display.width = 160;
        launch.display.height = 90;
        launch.display.headless = true;
        game_.emplace(std::move(launch));
        ASSERT_TRUE(game_->isOk()) << game_->error();
        Node* n = engine_.createNode("sprite");
        n->add<Sprite>().picture = "green";
        typing_ = n->addBehaviour<Typing>();
        game_->attach(engine_);
    }
    void TearDown() override {
        if (game_) game_->detach();
        game_.reset();
        unsetenv("PAIRVALE_ASSETS");
    }
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }

    TempDir dir_;
    Engine engine_;
    std::optional<SdlGame> game_;
    Typing* typing_ = nullptr;
};

TEST_F(SdlGamePhoneTest, AResetContextOrLowMemoryLoadsThePicturesAgain) {
    game_->frame();
    game_->frame();
    EXPECT_EQ(game_->pictures().filesLoaded(), 1);
    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET, SDL_APP_LOWMEMORY}) {
        const int before = game_->pictures().filesLoaded();
        push(type);
        game_->frame();
        EXPECT_EQ(game_->pictures().filesLoaded(), before + 1) << "event " << type;
    }
}

TEST_F(SdlGamePhoneTest, TheKeyboardShowsWhileTheGameAsksForTyping) {
    game_->frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    typing_->wanted = true;
    game_->frame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    typing_->wanted = false;
    game_->frame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
