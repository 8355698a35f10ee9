// The game's own headless screenshot, decoded: a real picture, not one flat colour.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// Decoded PNG: the number of distinct colours on a coarse grid, or -1 when it does not load.
int coloursIn(const std::string& path) {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != IMG_INIT_PNG) return -1;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return -1;
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; y += 4) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(argb);
    return static_cast<int>(colours.size());
}

TEST(GameScreenshotTest, TheFirstSceneDrawsAPictureWithManyColours) {
    TempDir dir;
    std::string shot = dir.file("main.png");
    std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '") + gameProgram() +
                      "' --headless --frames 2 --prefs '" + dir.file("p.db") + "' --screenshot '" + shot +
                      "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_GT(coloursIn(shot), 16);
}

// Mission level 1 on a fixed seed: a first run lists the removable pairs and their pixels, a second
// touches one of them like a player and must find both cells empty afterwards.
TEST(GameScreenshotTest, TwoScriptedTouchesRemoveAPairOnMissionLevelOne) {
    TempDir dir;
    auto run = [&](const std::string& extra, const std::string& dump) {
        std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '") + gameProgram() +
                          "' --headless --scene GamePlay --mode 0 --level 1 --seed 7 --prefs '" +
                          dir.file("p.db") + "' --dump '" + dump + "' " + extra + " >/dev/null 2>&1";
        return std::system(cmd.c_str());
    };
    // By frame 200 the board has dealt and play has started.
    ASSERT_EQ(run("--frames 200", dir.file("before.json")), 0);
    nlohmann::json before = nlohmann::json::parse(readFileBytes(dir.file("before.json")));
    ASSERT_EQ(before["scene"], "GamePlay");
    ASSERT_FALSE(before["pairs"].empty());
    const nlohmann::json& pair = before["pairs"][0];
    std::string script = "200 " + std::to_string(pair[0]["pixel"][0].get<int>()) + " " +
                         std::to_string(pair[0]["pixel"][1].get<int>()) + "\n215 " +
                         std::to_string(pair[1]["pixel"][0].get<int>()) + " " +
                         std::to_string(pair[1]["pixel"][1].get<int>()) + "\n";
    writeFileBytes(dir.file("touch.txt"), script);
    std::string shot = dir.file("play.png");
    // The saved level must not carry over into the second run.
    std::remove(dir.file("p.db").c_str());
    ASSERT_EQ(run("--frames 320 --input '" + dir.file("touch.txt") + "' --screenshot '" + shot + "'",
                  dir.file("after.json")),
              0);
    nlohmann::json after = nlohmann::json::parse(readFileBytes(dir.file("after.json")));
    EXPECT_EQ(after["tiles"].get<int>(), before["tiles"].get<int>() - 2);
    for (const nlohmann::json& end : pair) {
        int r = end["cell"][0], c = end["cell"][1];
        EXPECT_EQ(after["grid"][r][c], -1) << r << "," << c;
    }
    EXPECT_GT(coloursIn(shot), 16);
}

}  // namespace
