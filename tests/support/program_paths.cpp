/*
 * Each function returns a build-supplied macro, which must expand to a C string.
 */
#include "support/program_paths.h"

const char* sourceTree() {
    return PAIRVALE_SOURCE_DIR;
}

const char* cliProgram() {
    return PAIRVALE_CLI;
}

const char* gameProgram() {
    return PAIRVALE_GAME;
}
