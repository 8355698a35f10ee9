// A small animation controller: named clips played by triggers and booleans, back to idle when done.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Node;

struct AnimationClip {
    std::string name;
    float duration = 0.25f;  // seconds
    bool loop = false;
    // Poses the node at progress t in 0..1 (scale, rotation, colours of its components).
    std::function<void(Node&, float t)> apply;
};

class Animator {
  public:
    // A disabled animator holds its pose and ignores triggers (they are not kept for later).
    bool enabled = true;
    // Panels that open while the game is paused (time scale 0) animate in real time.
    bool useUnscaledTime = false;

    void addClip(AnimationClip clip);
    bool hasClip(std::string_view name) const;

    // Plays the clip of that name from its start, even if it is already playing.
    void setTrigger(std::string_view name);
    // Stores the value; a change to true plays the clip of that name when there is one.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Plays a clip by name, as a panel plays its "showpause" state.
    void play(std::string_view name);
    // Back to idle at once, keeping the pose of the last applied step.
    void stop();

    bool isPlaying() const { return current_ != nullptr; }
    // Empty when idle.
    std::string currentClip() const { return current_ ? current_->name : std::string(); }
    const std::string& lastTrigger() const { return lastTrigger_; }

    // Called by the engine each frame for an animator on an active node. The frame a clip starts
    // poses it at 0; later frames advance it by dt. A finished clip poses at 1 and goes idle.
    void update(Node& node, float dt);

  private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::map<std::string, bool, std::less<>> bools_;
    std::shared_ptr<const AnimationClip> current_;
    float elapsed_ = 0.0f;
    bool fresh_ = false;
    std::string lastTrigger_;
};
