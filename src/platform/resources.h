// Packaged text resources by path (level files): from a folder on disk, or from memory in tests.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

class Resources {
public:
    virtual ~Resources() = default;
    // The whole text of the resource, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> readText(const std::string& path) const = 0;
};

class FolderResources : public Resources {
public:
    explicit FolderResources(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> readText(const std::string& path) const override {
        // Resource paths are the game's own; still, never let one climb out of the folder.
        if (path.find("..") != std::string::npos) return std::nullopt;
        std::ifstream in(root_ + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream out;
        out << in.rdbuf();
        if (in.bad()) return std::nullopt;
        return out.str();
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
