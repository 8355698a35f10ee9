// The scene manager.
#include "platform/scene_manager.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"

// Maps scene names to builders and carries one pending load from request to switch. load() records
// it, switchDue() counts its frames and says when it is time, and finishSwitch() then runs the
// scene's builder and its extensions. Registering a name again replaces its builder, while
// extensions add up.
void SceneManager::registerScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

std::shared_ptr<const SceneLoad> SceneManager::load(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneLoad>();
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    if (!hasScene(name)) {
        op->failed_ = true;
        engine_.log("Scene '" + op->sceneName_ + "' couldn't be loaded because it is not registered");
        return op;
    }
    pending_ = op;
    return op;
}

bool SceneManager::switchDue() {
    if (!pending_) return false;
    if (pending_->mode_ == LoadMode::AtOnce) return true;
    int frames = std::max(1, backgroundLoadFrames);
    if (pending_->framesLoading_ >= frames) return true;
    ++pending_->framesLoading_;
    // With 3 frames, three calls give 0.3, 0.6 and 0.9, and the fourth call reports the switch
    // due.
    pending_->progress_ = 0.9f * static_cast<float>(pending_->framesLoading_) / static_cast<float>(frames);
    return false;
}

void SceneManager::finishSwitch(Node& sceneRoot) {
    // Taken out before any builder runs, so a load() made by a builder stays pending for a later
    // switch.
    auto op = std::move(pending_);
    pending_.reset();
    if (!op) return;
    active_ = op->sceneName_;
    sceneRoot.name = active_;
    op->progress_ = 1.0f;
    op->done_ = true;
    // Copied: a builder may register scenes.
    Builder build = builders_.find(active_)->second;
    build(engine_, sceneRoot);
    auto [first, last] = extensions_.equal_range(active_);
    std::vector<Builder> extras;
    for (auto it = first; it != last; ++it) extras.push_back(it->second);
    for (Builder& extra : extras) extra(engine_, sceneRoot);
}

void SceneManager::addExtension(std::string name, Builder extension) {
    extensions_.emplace(std::move(name), std::move(extension));
}
