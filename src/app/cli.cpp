// pairvale-cli: the developer and level-designer tool, one command per call, JSON on stdout.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"

namespace {

// One table drives both dispatch and help: main looks for an exact match on name and calls run
// with the arguments after it, and printUsage prints each usage text. What run returns becomes the
// exit code; a command that cannot go on throws instead, and main turns that into exit code 1.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
    const char* usage;
};

// New commands go here, with their run function declared in cli_commands.h.
const Command kCommands[] = {
    {"prefs", runPrefs, "prefs --prefs PATH get KEY | set KEY int|float|string VALUE | dump"},
    {"connect", runConnect, "connect --board FILE R1 C1 R2 C2"},
    {"count", runCount, "count --board FILE"},
    {"level-check", runLevelCheck, "level-check FILE..."},
    {"fill", runFill, "fill --mode M --level L --seed S [--file LEVEL.json] [--prefs PATH]"},
    {"play", runPlay, "play --mode M --from A --to B --seed S --prefs PATH [--stop-after K]"},
};

void printUsage(std::ostream& out) {
    out << "usage: pairvale-cli <command> [args]\ncommands:\n";
    for (const Command& c : kCommands) out << "  " << c.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printUsage(std::cerr);
        return 1;
    }
    std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        printUsage(std::cout);
        return 0;
    }
    // Here argc is at least 2, so argv + 2 is at most argv + argc; a command given no arguments
    // gets an empty vector.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& c : kCommands) {
        if (name != c.name) continue;
        try {
            return c.run(args);
        } catch (const CliFailure& e) {
            std::cerr << "pairvale-cli " << name << ": " << e.what() << '\n';
        } catch (const std::exception& e) {
            std::cerr << "pairvale-cli " << name << ": unexpected error: " << e.what() << '\n';
        }
        // Reached only after a caught exception, since a normal run returns from inside the try.
        return 1;
    }
    std::cerr << "pairvale-cli: unknown command \"" << name << "\"\n";
    printUsage(std::cerr);
    return 1;
}
