// The level files read from the asset folder through SDL_RWops, which also reach inside an Android
// package, where a plain file stream finds nothing.
#pragma once

#include "backend/sdl/asset_folder.h"
#include "platform/resources.h"

class AssetResources : public Resources {
  public:
    explicit AssetResources(AssetFolder folder) : folder_(std::move(folder)) {}
    std::optional<std::string> readText(const std::string& path) const override;

  private:
    AssetFolder folder_;
};
