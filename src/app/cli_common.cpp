// Shared helpers of pairvale-cli commands.
#include "app/cli_common.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

#include "platform/decimal_text.h"

void fail(const std::string& message) {
    throw CliFailure(message);
}

void printJson(const nlohmann::json& object) {
    // Stored text may hold invalid UTF-8; the replace handler substitutes those bytes where the
    // default would throw. An indent of -1 keeps the object on one line.
    std::cout << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}

// Goes to stderr so that stdout carries nothing but JSON.
void note(const std::string& message) {
    std::cerr << message << '\n';
}

void checkPrefsPath(const std::string& path) {
    if (path.empty()) fail("--prefs needs a file path");
    // The error_code overload does not throw, and a path that does not exist yet passes, so a new
    // store file can be named.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        fail("--prefs " + path + " is a folder; give the path of the store file");
}

std::optional<std::string> CliArgs::flag(const std::string& name) const {
    auto it = flags.find(name);
    if (it == flags.end()) return std::nullopt;
    return it->second;
}

// Checks presence only: a flag given with an empty value returns "", which is why loadBoard tests
// for that itself.
std::string CliArgs::require(const std::string& name) const {
    auto it = flags.find(name);
    if (it == flags.end()) fail("missing --" + name);
    return it->second;
}

CliArgs parseArgs(const std::vector<std::string>& args, const std::set<std::string>& known) {
    CliArgs out;
    bool flagsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A single dash does not make a flag, so "-2" stays positional and reaches the number
        // parsers. After a bare "--" everything is positional.
        if (flagsEnded || a.size() < 2 || a.compare(0, 2, "--") != 0) {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            flagsEnded = true;
            continue;
        }
        std::string name = a.substr(2);
        if (known.count(name) == 0) fail("unknown flag " + a);
        if (i + 1 >= args.size()) fail("flag " + a + " needs a value");
        // Takes the next argument whatever it looks like, even one starting with "--", and steps
        // over it. A repeated flag keeps its last value.
        out.flags[name] = args[++i];
    }
    return out;
}

namespace {
// from_chars ignores the locale and accepts neither leading spaces nor a plus sign. It stops at
// the first character that does not fit, so "12x" parses as 12 with end before last and is
// rejected. For an int, "99999999999" is reported as out of range.
template <typename T>
T parseWhole(const std::string& text, const std::string& what, const char* kind) {
    T value{};
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) fail(what + ": \"" + text + "\" is out of range for " + kind);
    if (ec != std::errc() || end != last || text.empty()) fail(what + ": \"" + text + "\" is not " + kind);
    return value;
}
}  // namespace

int parseInt(const std::string& text, const std::string& what) {
    return parseWhole<int>(text, what, "a 32-bit integer");
}

std::int64_t parseInt64(const std::string& text, const std::string& what) {
    return parseWhole<std::int64_t>(text, what, "a 64-bit integer");
}

double parseDouble(const std::string& text, const std::string& what) {
    DecimalFault fault = DecimalFault::none;
    std::optional<double> v = parseDecimal(text, &fault);
    if (fault == DecimalFault::outOfRange) fail(what + ": \"" + text + "\" is out of range for a number");
    if (fault == DecimalFault::notFinite) fail(what + ": \"" + text + "\" is not a finite number");
    // The two specific faults have had their own messages by now; this catches every other empty
    // result, so the dereference below always has a value.
    if (!v) fail(what + ": \"" + text + "\" is not a number");
    return *v;
}
