// pairvale-cli prefs: read, write and list the player's preference store.
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"
#include "platform/sqlite_preference_store.h"

namespace {

constexpr const char* kUsage = "usage: prefs --prefs PATH get KEY | set KEY int|float|string VALUE | dump";

// The JSON type of "value" follows what the variant holds, while "type" is named from e.type. The
// two agree only if whoever filled the entry kept them in step.
nlohmann::json entryJson(const PrefEntry& e) {
    nlohmann::json value;
    if (const int* i = std::get_if<int>(&e.value)) {
        value = *i;
    } else if (const double* d = std::get_if<double>(&e.value)) {
        value = *d;
    } else {
        value = std::get<std::string>(e.value);
    }
    return {{"key", e.key}, {"type", prefTypeName(e.type)}, {"value", value}};
}

// Searches the entries instead of calling a typed getter, because `get KEY` does not say which
// type the key has.
nlohmann::json keyJson(const PreferenceStore& store, const std::string& key) {
    for (const PrefEntry& e : store.entries()) {
        if (e.key == key) return entryJson(e);
    }
    // An absent key is an answer, not a failure: the command still exits with 0. The null type
    // tells it apart from a stored empty string, whose type is named.
    return {{"key", key}, {"type", nullptr}, {"value", nullptr}};
}

// `count` includes the sub-command itself. For "get a b" the count is 2 and pos has 3 items, so
// pos[2], "b", is reported as the first one too many.
void expectCount(const std::vector<std::string>& pos, std::size_t count, const char* form) {
    if (pos.size() < count) fail(std::string("missing arguments: ") + form);
    if (pos.size() > count) fail("unexpected argument \"" + pos[count] + "\": " + form);
}

}  // namespace

int runPrefs(const std::vector<std::string>& args) {
    CliArgs parsed = parseArgs(args, {"prefs"});
    const std::vector<std::string>& pos = parsed.positional;
    if (pos.empty()) fail(std::string("missing sub-command; ") + kUsage);
    const std::string& sub = pos[0];
    if (sub == "get") {
        expectCount(pos, 2, "get KEY");
    } else if (sub == "set") {
        expectCount(pos, 4, "set KEY int|float|string VALUE");
    } else if (sub == "dump") {
        expectCount(pos, 1, "dump");
    } else {
        fail("unknown sub-command \"" + sub + "\"; " + kUsage);
    }
    std::string path = parsed.require("prefs");
    checkPrefsPath(path);

    // Check the value before touching the file, so a bad call leaves no trace.
    PrefEntry wanted;
    // expectCount has already insisted on four arguments for "set", so pos[1] to pos[3] exist.
    if (sub == "set") {
        wanted.key = pos[1];
        const std::string& type = pos[2];
        const std::string& text = pos[3];
        if (type == "int") {
            wanted.type = PrefType::Int;
            // The type and the variant's alternative must be set as a pair in each branch: the
            // switch at the end picks std::get by type, and a mismatch would throw. A value such
            // as 2147483648 fails here, with the store still unopened.
            wanted.value = parseInt(text, "int value");
        } else if (type == "float") {
            wanted.type = PrefType::Float;
            wanted.value = parseDouble(text, "float value");
        } else if (type == "string") {
            wanted.type = PrefType::String;
            // Text is taken as it stands, so an empty string is a valid value.
            wanted.value = text;
        } else {
            fail("unknown type \"" + type + "\" (int, float or string)");
        }
    }

    // A write honours the game's ownership of the store; a read may look while the game runs.
    SqlitePreferenceStore::Options options;
    options.owner = sub == "set";
    SqlitePreferenceStore store(path, options);
    if (store.isInUse()) fail(store.openNote());
    if (!store.openNote().empty()) note(store.openNote());

    if (sub == "get") {
        printJson(keyJson(store, pos[1]));
    } else if (sub == "dump") {
        // An empty store gives an empty "entries" array rather than null.
        nlohmann::json list = nlohmann::json::array();
        for (const PrefEntry& e : store.entries()) list.push_back(entryJson(e));
        printJson({{"entries", list}});
    } else {
        switch (wanted.type) {
            case PrefType::Int:
                store.setInt(wanted.key, std::get<int>(wanted.value));
                break;
            case PrefType::Float:
                store.setFloat(wanted.key, std::get<double>(wanted.value));
                break;
            case PrefType::String:
                store.setString(wanted.key, std::get<std::string>(wanted.value));
                break;
        }
        // The setters report nothing back here, so success is judged after the flush, and no
        // result line is printed for a value that was not saved.
        store.flush();
        if (!store.lastFlushOk()) fail("not saved: " + store.lastError());
        // Reads the entry back instead of echoing `wanted`, so the line shows the type and value
        // the store now holds.
        printJson(keyJson(store, wanted.key));
    }
    return 0;
}
