// The floor of a play frame with a full board at 1280 × 720, software renderer: the backdrop copied
// once in the frame's own pixel format, then 160 plates and 160 faces drawn at their size. Nothing
// the game does can draw that frame for less; its own figure is set beside this one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backend/sdl/picture_store.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kPlate = 43, kFace = 38;  // pixels, as the board draws them at this size

void BM_PlayFloor(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
        PictureStore pictures(renderer, AssetFolder(PAIRVALE_ASSETS_BUILT "/"), target->format->format);
        // Each asked for twice: the second request makes the sized copy.
        auto sized = [&](const std::string& name, int w, int h) {
            pictures.sized(name, w, h);
            return pictures.sized(name, w, h).texture;
        };
        SDL_Texture* backdrop = sized("Bg/3", kWidth, kHeight);
        SDL_Texture* plate = sized("plate_default", kPlate, kPlate);
        SDL_Texture* faces[40];
        for (int k = 0; k < 40; ++k) faces[k] = sized(std::to_string(k) + "a", kFace, kFace);
        for (auto _ : state) {
            SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
            for (int i = 0; i < 160; ++i) {
                const int x = 210 + (i % 16) * kPlate, y = 130 + (i / 16) * kPlate;
                SDL_Rect p{x, y, kPlate, kPlate}, f{x + 2, y + 2, kFace, kFace};
                SDL_RenderCopy(renderer, plate, nullptr, &p);
                SDL_RenderCopy(renderer, faces[i % 40], nullptr, &f);
            }
            SDL_RenderFlush(renderer);
        }
    }
    state.SetLabel("backdrop + 160 plates + 160 faces, 1280 x 720");
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    SDL_Quit();
}
BENCHMARK(BM_PlayFloor)->Unit(benchmark::kMillisecond);

}  // namespace
