// How deep a stored or shipped JSON text may nest before it is read at all.
#pragma once

#include <string_view>

// Nothing the game writes nests past a few levels. The JSON library writes and frees values by
// recursion, so a text nested a hundred thousand deep would run out of stack: such a text is a bad
// value, dropped as one is today.
inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in `text` nests deeper than `maxDepth` (strings are skipped, so a
// bracket inside one does not count). Says nothing else about the text being JSON.
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);
