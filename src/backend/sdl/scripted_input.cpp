// Reading and playing scripted input.
#include "backend/sdl/scripted_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/decimal_text.h"
#include "platform/file_read.h"
#include "platform/input.h"

namespace {
// parse goes through the text line by line, splitting each into words and checking the frame
// number, coordinates or key name with the small helpers, then sorts the events by frame. load
// reads a file and passes its text to parse. feed walks the sorted events with next_ as its
// cursor, so each is queued once, and a frame number lower than an earlier one queues nothing.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<std::uint64_t> frameNumber(const std::string& s) {
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that is not a digit, so the end test refuses "12a";
    // a number too large sets ec, and 0 is refused because frames count from 1.
    if (ec != std::errc() || end != s.data() + s.size() || v == 0) return std::nullopt;
    return v;
}

std::optional<float> coordinate(const std::string& s) {
    std::optional<double> v = parseDecimal(s);
    // The test is on the float: 1e39 is finite as a double but infinite as a float, so it is
    // refused.
    if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
    return static_cast<float>(*v);
}

bool isKeyName(const std::string& k) {
    if (k == "Escape") return true;
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    return k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]));
}
}  // namespace

std::optional<ScriptedInput> ScriptedInput::parse(std::string_view text, std::string* error) {
    ScriptedInput script;
    int lineNumber = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            // A line may be megabytes long: its start names it well enough.
            auto head = [](const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "..." : s; };
            if (error)
                *error =
                    "line " + std::to_string(lineNumber) + ": " + head(why) + " (\"" + head(line) + "\")";
            return std::nullopt;
        };
        // Cuts from the first hash wherever it stands, so a comment may follow an event; error
        // messages then quote the line without it.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptedEvent e;
        auto frame = frameNumber(w[0]);
        if (!frame) return fail("the first field must be a frame number from 1 on");
        e.frame = *frame;
        std::size_t xy = 1;
        // Keys are settled before coordinates, because a key line has three words just like a tap.
        if (w.size() >= 2 && w[1] == "key") {
            if (w.size() != 3) return fail("expected: frame key NAME");
            if (!isKeyName(w[2])) return fail("unknown key " + w[2] + " (Escape, a letter or a digit)");
            e.kind = ScriptedEvent::Kind::Key;
            e.key = w[2];
            script.events_.push_back(e);
            continue;
        }
        if (w.size() >= 2 && (w[1] == "down" || w[1] == "move" || w[1] == "up")) {
            e.kind = w[1] == "down"   ? ScriptedEvent::Kind::Down
                     : w[1] == "move" ? ScriptedEvent::Kind::Move
                                      : ScriptedEvent::Kind::Up;
            xy = 2;
        }
        // xy is where x stands: 1 in "12 640 360" and 2 in "30 down 100 200". The exact count, 3
        // or 4 words, also refuses anything trailing.
        if (w.size() != xy + 2) return fail("expected: frame x y, frame key NAME or frame down|move|up x y");
        auto x = coordinate(w[xy]), y = coordinate(w[xy + 1]);
        if (!x || !y) return fail("x and y must be numbers");
        e.x = *x;
        e.y = *y;
        script.events_.push_back(e);
    }
    // A stable sort keeps file order within a frame; otherwise an up could land before the down
    // written above it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path, std::string* error) {
    std::string why;
    std::optional<std::string> text = readFileLimited(path, kMaxFileBytes, &why);
    if (!text) {
        if (error) *error = why;
        return std::nullopt;
    }
    auto script = parse(*text, &why);
    if (!script && error) *error = path + ": " + why;
    return script;
}

void ScriptedInput::feed(std::uint64_t frame, Input& input) {
    // next_ lasts between calls: after frame 7, a call for frame 10 also plays what was due on 8
    // and 9.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const ScriptedEvent& e = events_[next_];
        switch (e.kind) {
            case ScriptedEvent::Kind::Tap:
                input.queueTap(e.x, e.y);
                break;
            case ScriptedEvent::Kind::Down:
                input.queueTouch(TouchPhase::Began, e.x, e.y);
                break;
            case ScriptedEvent::Kind::Move:
                input.queueTouch(TouchPhase::Moved, e.x, e.y);
                break;
            case ScriptedEvent::Kind::Up:
                input.queueTouch(TouchPhase::Ended, e.x, e.y);
                break;
            case ScriptedEvent::Kind::Key:
                input.queueKeyPress(e.key);
                break;
        }
    }
}
