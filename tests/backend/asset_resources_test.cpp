// Level files read from the asset folder through SDL_RWops, as inside an Android package.
#include "backend/sdl/asset_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(AssetResourcesTest, ReadsWholeFilesAndRefusesWhatIsMissingOrOutside) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("Level/Misson"));
    // Bigger than one read, with a zero byte in it: the text must come back whole.
    std::string level = "{\"time_dead\": 90}\n" + std::string(40000, 'x') + std::string(1, '\0') + "end";
    std::ofstream(dir.file("Level/Misson/level1.json"), std::ios::binary) << level;
    std::ofstream(dir.file("secret.json"), std::ios::binary) << "{}";

    AssetResources assets(AssetFolder(dir.path() + "/Level/"));
    EXPECT_EQ(assets.readText("Misson/level1.json"), level);
    EXPECT_EQ(assets.readText("Misson/level2.json"), std::nullopt);
    EXPECT_EQ(assets.readText("../secret.json"), std::nullopt);
    EXPECT_EQ(assets.readText("/etc/hostname"), std::nullopt);
    EXPECT_EQ(assets.readText(""), std::nullopt);
}

}  // namespace
