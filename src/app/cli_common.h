// Shared helpers of pairvale-cli commands: JSON output, failing with a message, flag parsing.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by fail(); the dispatcher prints the message on stderr and exits with code 1, after the
// command's own objects (an open store above all) have been destroyed properly.
struct CliFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message);

// One JSON object on one line of stdout. Stored strings may hold any bytes; bad UTF-8 is replaced.
void printJson(const nlohmann::json& object);

// A message for the user on stderr (notes that are not failures).
void note(const std::string& message);

// Fails when a --prefs value cannot name a store file: empty, or an existing folder (which the store
// would otherwise take for a damaged file and rename).
void checkPrefsPath(const std::string& path);

// `--name value` flags anywhere among the positional arguments; "--" ends the flags, so a positional
// argument may itself start with "--".
struct CliArgs {
    std::map<std::string, std::string> flags;  // name without the dashes -> value
    std::vector<std::string> positional;

    bool has(const std::string& name) const { return flags.count(name) > 0; }
    std::optional<std::string> flag(const std::string& name) const;
    // The flag's value, or fail("missing --name").
    std::string require(const std::string& name) const;
};

// Fails on a flag not in `known` or on a flag without its value.
CliArgs parseArgs(const std::vector<std::string>& args, const std::set<std::string>& known);

// Whole-text number parsing: "4x", "", " 4" and values out of range fail with a message naming `what`.
int parseInt(const std::string& text, const std::string& what);
std::int64_t parseInt64(const std::string& text, const std::string& what);
// Finite doubles only: "nan" and "inf" are refused.
double parseDouble(const std::string& text, const std::string& what);
