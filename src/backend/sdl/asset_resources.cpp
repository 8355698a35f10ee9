// Reading a whole asset through SDL_RWops.
#include "backend/sdl/asset_resources.h"

#include <SDL.h>

namespace {
// Far above any level file; a damaged or foreign file must not be read whole into memory.
constexpr Sint64 kLargestText = 16 * 1024 * 1024;
}  // namespace

std::optional<std::string> AssetResources::readText(const std::string& path) const {
    SDL_RWops* rw = folder_.open(path);
    if (!rw) return std::nullopt;
    std::string text;
    char chunk[16384];
    bool ok = true;
    for (;;) {
        size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        text.append(chunk, n);
        if (static_cast<Sint64>(text.size()) > kLargestText) {
            ok = false;
            break;
        }
    }
    SDL_RWclose(rw);
    if (!ok) return std::nullopt;
    return text;
}
