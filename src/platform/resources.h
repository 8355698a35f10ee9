// Packaged text resources by path (level files): from a folder on disk, or from memory in tests.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/file_read.h"

class Resources {
  public:
    virtual ~Resources() = default;
    // The whole text of the resource, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> readText(const std::string& path) const = 0;
};

class FolderResources : public Resources {
  public:
    // A larger resource reads as absent: the game ships none near it.
    static constexpr std::size_t kMaxResourceBytes = 16u << 20;
    explicit FolderResources(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> readText(const std::string& path) const override {
        // Resource paths are the game's own; still, never let one climb out of the folder.
        if (path.find("..") != std::string::npos) return std::nullopt;
        return readFileLimited(root_ + "/" + path, kMaxResourceBytes);
    }
    const std::string& root() const { return root_; }

  private:
    std::string root_;
};

class MemoryResources : public Resources {
  public:
    void put(const std::string& path, std::string text) { texts_[path] = std::move(text); }
    std::optional<std::string> readText(const std::string& path) const override {
        auto it = texts_.find(path);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string> texts_;
};
