// The commands of pairvale-cli; each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

int runPrefs(const std::vector<std::string>& args);
int runConnect(const std::vector<std::string>& args);
int runCount(const std::vector<std::string>& args);
int runLevelCheck(const std::vector<std::string>& args);
int runFill(const std::vector<std::string>& args);
int runPlay(const std::vector<std::string>& args);
