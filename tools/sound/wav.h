// Writes a track as a 16-bit mono PCM WAV file.
#pragma once

#include <string>

#include "sound/synth.h"

namespace sound {

// Samples beyond -1..1 are clipped (the clips are normalised so none are); returns false on I/O error.
bool writeWav(const Track& t, const std::string& path);

}  // namespace sound
