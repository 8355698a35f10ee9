// Finding and opening asset files.
#include "backend/sdl/asset_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Settles on one root folder and opens files below it. locate builds the object, and exists goes
// through open, which turns away a name that is empty, starts with a slash or holds two dots in a
// row before pathOf joins it to the root.
bool isSafeName(const std::string& relative) {
    return !relative.empty() && relative.front() != '/' && relative.find("..") == std::string::npos;
}
}  // namespace

AssetFolder AssetFolder::locate() {
    if (const char* env = std::getenv("PAIRVALE_ASSETS"); env && *env) {
        std::string root = env;
        if (root.back() != '/') root += '/';
        return AssetFolder(root);
    }
    if (char* base = SDL_GetBasePath()) {
        std::string root = std::string(base) + "assets/";
        SDL_free(base);
        std::error_code ec;
        // With the error_code argument a failed lookup counts as no folder instead of throwing.
        if (std::filesystem::is_directory(root, ec)) return AssetFolder(root);
    }
    return AssetFolder("");
}

SDL_RWops* AssetFolder::open(const std::string& relative) const {
    if (!isSafeName(relative)) return nullptr;
    return SDL_RWFromFile(pathOf(relative).c_str(), "rb");
}

bool AssetFolder::exists(const std::string& relative) const {
    SDL_RWops* rw = open(relative);
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}
