// Where the tests find the source tree and the two programs they run. The paths are one clone's own,
// so they are compiled into program_paths.cpp alone: every other test object is the same in any
// clone, and a compiler cache can share it.
#pragma once

const char* sourceTree();
const char* cliProgram();
const char* gameProgram();
