// The folder the game's pictures, sounds and fonts are read from, through SDL_RWops.
#pragma once

#include <string>

struct SDL_RWops;

class AssetFolder {
  public:
    // root ends with '/' or is empty; empty reads paths as they stand (inside an Android package).
    explicit AssetFolder(std::string root) : root_(std::move(root)) {}

    // PAIRVALE_ASSETS when set, else "assets/" beside the executable when it exists, else empty.
    static AssetFolder locate();

    const std::string& root() const { return root_; }
    std::string pathOf(const std::string& relative) const { return root_ + relative; }
    // Null when the file is missing or the name would leave the folder.
    SDL_RWops* open(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::string root_;
};
