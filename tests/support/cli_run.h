// Runs one of the built programs with arguments, capturing its exit code, stdout and stderr.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The captured output goes through files in dir, so large outputs and binary bytes survive.
inline CliRun runProgram(const std::string& program, const std::vector<std::string>& args, const TempDir& dir,
                         const std::string& envPrefix = "") {
    std::string cmd = envPrefix + shellQuote(program);
    for (const std::string& a : args) cmd += " " + shellQuote(a);
    std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    cmd += " </dev/null >" + shellQuote(out) + " 2>" + shellQuote(err);
    int status = std::system(cmd.c_str());
    CliRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFileBytes(out);
    r.err = readFileBytes(err);
    return r;
}
