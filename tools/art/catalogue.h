// Which emoji become which picture: the two tile sets, the icons and the special blocks.
#pragma once

#include <vector>

namespace art {

struct Kind {
    const char* emoji;
    const char* label;  // for the contact sheet and error messages
};

// Picture n + "a": creature faces. The first kinds are the most unlike each other because the
// easy levels use only those.
const std::vector<Kind>& faceKinds();
// Picture "animal (" + (n + 1) + ")": whole animals, ordered the same way.
const std::vector<Kind>& animalKinds();

struct Emblem {
    const char* name;
    const char* emoji;
};

// Interface icons drawn straight from the font.
const std::vector<Emblem>& iconEmblems();

}  // namespace art
