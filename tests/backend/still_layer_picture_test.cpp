// The game's screens drawn with the still layer look as they do with every item drawn every frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// The counts mean something only when loaded is true: a failed load or unequal sizes leave them
// all at zero, which would read as a perfect match.
struct Difference {
    bool loaded = false;
    int largest = 0;  // the largest difference of one colour channel
    long over = 0;    // pixels with a channel more than the tolerance off
    long pixels = 0;
};

// Brings any decoded format to 32-bit ARGB, so that compare can read a pixel as one Uint32. The
// caller frees the result, which is null when loading or converting fails.
SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

Difference compare(const std::string& a, const std::string& b, int tolerance) {
    Difference d;
    SDL_Surface* x = loadArgb(a);
    SDL_Surface* y = loadArgb(b);
    if (x && y && x->w == y->w && x->h == y->h) {
        d.loaded = true;
        d.pixels = static_cast<long>(x->w) * x->h;
        for (int row = 0; row < x->h; ++row) {
            // Pitch counts bytes and may include padding, so the row is found by bytes before the
            // cast to pixels.
            const auto* p =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(x->pixels) + row * x->pitch);
            const auto* q =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(y->pixels) + row * y->pitch);
            for (int col = 0; col < x->w; ++col) {
                int worst = 0;
                // Shifts 0, 8 and 16 take blue, green and red; alpha is left out. With tolerance
                // 2, 0xFF102030 against 0xFF132031 gives differences 3, 0 and 1, so worst is 3 and
                // the pixel counts once in over.
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((p[col] >> shift) & 255) -
                                                     static_cast<int>((q[col] >> shift) & 255)));
                d.largest = std::max(d.largest, worst);
                if (worst > tolerance) ++d.over;
            }
        }
    }
    // Freed one by one, since one picture may have loaded without the other.
    if (x) SDL_FreeSurface(x);
    if (y) SDL_FreeSurface(y);
    return d;
}

TEST(StillLayerPictureTest, EveryScreenLooksTheSameWithAndWithoutTheStillLayer) {
    struct Case {
        const char* name;
        std::string flags;
    };
    const std::string board = std::string(sourceTree()) + "/bench/full_board.json";
    // A still screen, a pulsing button, drifting clouds, a walking tutorial, a full board dealt.
    std::vector<Case> cases = {
        {"menu", "--scene Main --frames 90"},
        {"menu tall", "--scene Main --frames 90 --size 720x1280"},
        {"missions", "--scene Level --frames 90"},
        {"levels wide", "--scene LevelSence --frames 90 --size 2340x1080"},
        {"tutorial", "--scene Help --frames 150"},
        {"full board", "--scene GamePlay --mode 1 --level 150 --frames 240 --level-file '" + board + "'"},
    };
    TempDir dir;
    // The shop open over the drifting menu: its see-through cover keeps what moves under it live.
    {
        // A short first run dumps the screen's state, so the tap below uses the button's real
        // pixel position.
        std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '") + gameProgram() +
                          "' --headless --no-ads --frames 2 --prefs '" + dir.file("q.db") + "' --dump '" +
                          dir.file("d.json") + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::string tap;
        const nlohmann::json state = nlohmann::json::parse(readFileBytes(dir.file("d.json")));
        for (const nlohmann::json& b : state["buttons"])
            if (b["name"] == "btn_Shop")
                tap = "2 " + std::to_string(b["pixel"][0].get<int>()) + " " +
                      std::to_string(b["pixel"][1].get<int>()) + "\n";
        // Without a tap the shop would stay shut, and the two pictures could agree without testing
        // it.
        ASSERT_FALSE(tap.empty()) << readFileBytes(dir.file("d.json"));
        writeFileBytes(dir.file("shop.txt"), tap);
    }
    cases.push_back({"shop open", "--scene Main --frames 120 --input '" + dir.file("shop.txt") + "'"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the program once with the layer switched by still and returns the picture's path,
        // shot1.png or shot0.png.
        auto shot = [&](const char* still) {
            std::string path = dir.file(std::string("shot") + still + ".png");
            // Each run starts without saved preferences and with the same seed, so nothing one run
            // stores can alter the next, whichever argument of compare is evaluated first.
            std::remove(dir.file("p.db").c_str());
            std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy PAIRVALE_STILL_LAYERS=") +
                              still + " '" + gameProgram() + "' --headless --no-ads --seed 5 --prefs '" +
                              dir.file("p.db") + "' " + c.flags + " --screenshot '" + path +
                              "' >/dev/null 2>&1";
            // ASSERT_EQ cannot be used here, as it needs a function returning void.
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
            return path;
        };
        Difference d = compare(shot("1"), shot("0"), 2);
        // Must come before the limit below, where zero pixels over out of zero would pass. The
        // limit divides in whole numbers: 720 x 1280 is 921600 pixels, so up to 460 may be off.
        ASSERT_TRUE(d.loaded);
        // Rounding may differ by a step here and there; nothing may be missing or misplaced.
        EXPECT_LE(d.over, d.pixels / 2000) << "largest channel difference " << d.largest;
    }
}

}  // namespace
