// The game's own headless screenshot, decoded: a real picture, not one flat colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {

TEST(GameScreenshotTest, TheFirstSceneDrawsAPictureWithManyColours) {
    TempDir dir;
    std::string shot = dir.file("main.png");
    std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '") + PAIRVALE_GAME +
                      "' --headless --frames 2 --prefs '" + dir.file("p.db") + "' --screenshot '" + shot +
                      "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 1280);
    EXPECT_EQ(argb->h, 720);
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 4) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(argb);
    IMG_Quit();
    EXPECT_GT(colours.size(), 16u);
}

}  // namespace
