// The emoji chosen for each picture; order matters: the first 34 kinds of each list (the most one board
// is dealt) must tell apart at play size in colour and in grey, which the asset check measures; kinds
// too like another (wolf, hamster, boar, moose, raccoon, hedgehog; swan, pig, llama...) wait at the back.
#include "art/catalogue.h"

namespace art {

// Fixed tables that tie emoji to pictures. In the two tile lists an entry's position is its
// identity: makeContactSheet builds the picture name from the index, so inserting or moving an
// entry shifts the name of every one behind it. The icon list carries its names explicitly, so
// there the order only decides the place on the sheet. Each table is built on the first call and
// handed out by const reference.
const std::vector<Kind>& faceKinds() {
    // Being static, the list lives until the program ends, so references to it stay valid. An
    // entry can be several code points joined into one picture, as the polar bear is, so the
    // string has to be drawn as a whole and not by its first character.
    static const std::vector<Kind> kinds = {
        {"🐶", "dog"},
        {"🐸", "frog"},
        {"🐷", "pig"},
        {"🐼", "panda"},
        {"🦊", "fox"},
        {"🐨", "koala"},
        {"🦁", "lion"},
        {"🐞", "ladybird"},
        {"🐰", "rabbit"},
        {"🐦", "bluebird"},
        {"🐵", "monkey"},
        {"🦄", "unicorn"},
        {"🐧", "penguin"},
        {"🐮", "cow"},
        {"🐱", "cat"},
        {"🐻", "bear"},
        {"🐔", "hen"},
        {"🐙", "octopus"},
        {"🦓", "zebra"},
        {"🐯", "tiger"},
        {"🐲", "dragon"},
        {"🐝", "bee"},
        {"🦉", "owl"},
        {"🐴", "horse"},
        {"🐻‍❄️", "polar bear"},
        {"🐤", "chick"},
        {"🦋", "butterfly"},
        {"🐌", "snail"},
        {"🐡", "blowfish"},
        {"🐛", "caterpillar"},
        {"👻", "ghost"},
        {"🤖", "robot"},
        {"👽", "alien"},
        {"🎃", "pumpkin"},
        {"👾", "space critter"},
        {"⛄", "snowman"},
        {"🦀", "crab"},
        {"🐳", "whale"},
        {"🦠", "microbe"},
        {"😈", "imp"},
        {"🦩", "flamingo"},
        {"🪼", "jellyfish"},
        {"🦝", "raccoon"},
        {"🐺", "wolf"},
        {"🐹", "hamster"},
        {"🐗", "boar"},
        {"🫎", "moose"},
        {"🦔", "hedgehog"},
    };
    return kinds;
}

// Names here count from 1 while the faces count from 0: the elephant at index 0 is "animal (1)",
// but the dog at index 0 of the faces is "0a". Labels are not unique across the two lists, since
// crab, whale and others stand in both.
const std::vector<Kind>& animalKinds() {
    static const std::vector<Kind> kinds = {
        {"🐘", "elephant"},
        {"🦒", "giraffe"},
        {"🐢", "turtle"},
        {"🦩", "flamingo"},
        {"🐠", "reef fish"},
        {"🦀", "crab"},
        {"🐬", "dolphin"},
        {"🐑", "sheep"},
        {"🦜", "parrot"},
        {"🐈‍⬛", "black cat"},
        {"🦚", "peacock"},
        {"🐄", "cow"},
        {"🦘", "kangaroo"},
        {"🐓", "rooster"},
        {"🦑", "squid"},
        {"🦔", "hedgehog"},
        {"🐿️", "chipmunk"},
        {"🦈", "shark"},
        {"🐅", "tiger"},
        {"🦛", "hippo"},
        {"🦍", "gorilla"},
        {"🦎", "lizard"},
        {"🐎", "horse"},
        {"🦨", "skunk"},
        {"🦦", "otter"},
        {"🐕", "dog"},
        {"🦇", "bat"},
        {"🦞", "lobster"},
        {"🦕", "sauropod"},
        {"🦥", "sloth"},
        {"🦃", "turkey"},
        {"🐐", "goat"},
        {"🦏", "rhino"},
        {"🐜", "ant"},
        {"🦧", "orangutan"},
        {"🦅", "eagle"},
        {"🦫", "beaver"},
        {"🐳", "whale"},
        {"🦤", "dodo"},
        {"🪲", "beetle"},
        {"🦆", "duck"},
        {"🐁", "mouse"},
        {"🦭", "seal"},
        {"🦢", "swan"},
        {"🐖", "pig"},
        {"🦙", "llama"},
        {"🐪", "camel"},
        {"🐍", "snake"},
    };
    return kinds;
}

// The name is the key under which makeContactSheet looks the picture up; a name absent from its
// set leaves a gap on the sheet.
const std::vector<Emblem>& iconEmblems() {
    // Some symbols, such as the gear, end in an invisible variation selector that asks for the
    // colour form; keep it when editing.
    static const std::vector<Emblem> icons = {
        {"icon_star", "⭐"},          {"icon_coin", "🪙"},    {"icon_hint", "💡"},
        {"icon_shuffle", "🔀"},       {"icon_wand", "🪄"},    {"icon_energy", "⚡"},
        {"icon_lock", "🔒"},          {"icon_clock", "⏰"},      {"icon_heart", "❤️"},
        {"icon_gift", "🎁"},          {"icon_trophy", "🏆"},     {"icon_home", "🏠"},
        {"icon_settings", "⚙️"}, {"icon_pause", "⏸️"}, {"icon_play", "▶️"},
        {"icon_restart", "🔄"},       {"icon_sound", "🔊"},      {"icon_mute", "🔇"},
        {"icon_music", "🎵"},         {"icon_close", "✖️"}, {"icon_cart", "🛒"},
        {"icon_video", "🎬"},         {"icon_share", "📤"},      {"icon_calendar", "📅"},
        {"icon_finger", "👆"},       // the tutorials' pointer
        {"icon_autoshuffle", "🔁"},  // the board's own reshuffles, not the shuffle item
    };
    return icons;
}

}  // namespace art
