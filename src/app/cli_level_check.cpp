// pairvale-cli level-check: reads level files as the game does and checks them for every mode that reads
// them.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"
#include "levels/level_check.h"
#include "levels/level_data.h"
#include "platform/debug_log.h"
#include "platform/file_read.h"

namespace {

// The first problem of one file, or nothing.
std::optional<std::string> problemOf(const std::string& path) {
    std::string why;
    std::optional<std::string> text = readFileLimited(path, LevelData::kMaxFileBytes, &why);
    if (!text) return "cannot read the file (" + why + ")";
    LevelData data;
    if (!data.parse(*text, path)) return data.error();
    const std::vector<LevelRole> roles = levelRolesOfPath(path);
    // A file no shipped name places is checked for what every play of it needs.
    if (roles.empty()) return checkLevelSoundness(data);
    for (const LevelRole& role : roles)
        if (auto e = checkLevelLimits(data, role.modePlay, role.level)) return e;
    return std::nullopt;
}

}  // namespace

int runLevelCheck(const std::vector<std::string>& args) {
    CliArgs parsed = parseArgs(args, {});
    if (parsed.positional.empty()) fail("missing FILE; usage: level-check FILE...");
    // The reader logs each error it finds; here the error goes in the file's line instead.
    setDebugLogSink([](const std::string&) {});
    bool allOk = true;
    for (const std::string& file : parsed.positional) {
        std::optional<std::string> problem = problemOf(file);
        nlohmann::ordered_json line = {{"file", file}, {"ok", !problem}};
        if (problem) {
            line["error"] = *problem;
            allOk = false;
        }
        // Keys in the documented order; a file name need not be valid UTF-8.
        std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n'
                  << std::flush;
    }
    return allOk ? 0 : 1;
}
