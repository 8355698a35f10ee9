// Scripted touches and keys for unattended runs: one event a line, played on its frame.
//
//   # comments and blank lines are skipped
//   12 640 360        a tap at pixel (640, 360), origin bottom-left, on frame 12
//   20 key Escape     a key press on frame 20 ("Escape", a letter or a digit)
//   30 down 100 200   a touch that begins, moves and ends on frames of their own
//   31 move 140 200
//   32 up 140 200
//
// Frames count from 1, the first frame the game runs; the scene loaded at start is built at the end
// of frame 1, so touches meant for it start on frame 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Input;

struct ScriptedEvent {
    enum class Kind { Tap, Down, Move, Up, Key };
    std::uint64_t frame = 1;
    Kind kind = Kind::Tap;
    float x = 0.0f;
    float y = 0.0f;
    std::string key;

    bool operator==(const ScriptedEvent&) const = default;
};

class ScriptedInput {
  public:
    // Null with "line N: …" in `error` for the first line that is not an event.
    static std::optional<ScriptedInput> parse(std::string_view text, std::string* error);
    static std::optional<ScriptedInput> load(const std::string& path, std::string* error);
    // A longer file is refused: a script of a whole hour of touches is a few megabytes.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    const std::vector<ScriptedEvent>& events() const { return events_; }
    // Queues the events of that frame (and any of earlier frames not yet played).
    void feed(std::uint64_t frame, Input& input);
    bool isFinished() const { return next_ >= events_.size(); }

  private:
    std::vector<ScriptedEvent> events_;  // by frame, in file order within a frame
    std::size_t next_ = 0;
};
