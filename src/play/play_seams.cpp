// The play screen's service calls, through the calls the program set.
#include "play/play_seams.h"

#include "persistence/custom_debug.h"

// Hands each play screen request on to the set of calls that gameCalls() returns and keeps no
// state of its own, so what a request does is decided by that set.
void PlaySeams::buttonClick(AudioOut& out) {
    gameCalls().buttonClick(out);
}

void PlaySeams::winSound(AudioOut& out) {
    gameCalls().winSound(out);
}

void PlaySeams::stopAll(AudioOut& out) {
    gameCalls().stopSounds(out);
}

void PlaySeams::music(AudioOut& out, float volume) {
    gameCalls().music(out, volume);
}

void PlaySeams::event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
                      int value2) {
    gameCalls().event(name, key1, value1, key2, value2);
}

void PlaySeams::rating() {
    gameCalls().openRatingPanel();
}

void PlaySeams::storePopup() {
    // When openCoinShop returns false, the request leaves just a log line.
    if (!gameCalls().openCoinShop()) CustomDebug::Log("store popup");
}

void PlaySeams::coins(int n) {
    gameCalls().coins(n);
}
