// The game's sound effects and music, each made by one function, with the loudness it is set to.
#pragma once

#include <string>
#include <vector>

#include "sound/synth.h"

namespace sound {

struct Clip {
    std::string name;  // the file is "Sound/" + name + ".wav"
    Track (*make)();
    bool loops;  // played on the looping music channel: must join its own start seamlessly
};

const std::vector<Clip>& clips();

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double note(int midi);

// Builders, one per clip.
Track makeSelect();
Track makeDeSelect();
Track makeEat();
Track makeButtonClick();
Track makeShuffle();
Track makeCantMove();
Track makeIceBreak();
Track makeFallDown();
Track makeIceAdd();
Track makeGameWin();
Track makeStar();
Track makeTimeTick();
Track makeMusicBack();

}  // namespace sound
