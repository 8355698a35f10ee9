// The emoji chosen for each picture; order matters, the front of each list must stay distinct.
#include "art/catalogue.h"

namespace art {

const std::vector<Kind>& faceKinds() {
    static const std::vector<Kind> kinds = {
        {"🐶", "dog"},           {"🐸", "frog"},
        {"🐷", "pig"},           {"🐼", "panda"},
        {"🦊", "fox"},        {"🐨", "koala"},
        {"🦁", "lion"},       {"🐞", "ladybird"},
        {"🐰", "rabbit"},        {"🐦", "bluebird"},
        {"🐵", "monkey"},        {"🦄", "unicorn"},
        {"🐧", "penguin"},       {"🐮", "cow"},
        {"🐱", "cat"},           {"🐻", "bear"},
        {"🐔", "hen"},           {"🐙", "octopus"},
        {"🦓", "zebra"},      {"🐯", "tiger"},
        {"🐲", "dragon"},        {"🦝", "raccoon"},
        {"🐝", "bee"},           {"🦉", "owl"},
        {"🐴", "horse"},         {"🐻‍❄️", "polar bear"},
        {"🐺", "wolf"},          {"🐹", "hamster"},
        {"🐗", "boar"},          {"🫎", "moose"},
        {"🐤", "chick"},         {"🦋", "butterfly"},
        {"🐌", "snail"},         {"🐡", "blowfish"},
        {"🦔", "hedgehog"},   {"🐛", "caterpillar"},
        {"👻", "ghost"},         {"🤖", "robot"},
        {"👽", "alien"},         {"🎃", "pumpkin"},
        {"👾", "space critter"}, {"⛄", "snowman"},
        {"🦀", "crab"},       {"🐳", "whale"},
        {"🦠", "microbe"},    {"😈", "imp"},
        {"🦩", "flamingo"},   {"🪼", "jellyfish"},
    };
    return kinds;
}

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
        {"🐪", "camel"},
        {"🦚", "peacock"},
        {"🐄", "cow"},
        {"🦘", "kangaroo"},
        {"🐓", "rooster"},
        {"🦑", "squid"},
        {"🐍", "snake"},
        {"🦔", "hedgehog"},
        {"🐿️", "chipmunk"},
        {"🦈", "shark"},
        {"🐅", "tiger"},
        {"🦛", "hippo"},
        {"🦢", "swan"},
        {"🐖", "pig"},
        {"🦍", "gorilla"},
        {"🦎", "lizard"},
        {"🐎", "horse"},
        {"🦨", "skunk"},
        {"🦦", "otter"},
        {"🐕", "dog"},
        {"🦇", "bat"},
        {"🦞", "lobster"},
        {"🦕", "sauropod"},
        {"🦙", "llama"},
        {"🐁", "mouse"},
        {"🦭", "seal"},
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
    };
    return kinds;
}

const std::vector<Emblem>& iconEmblems() {
    static const std::vector<Emblem> icons = {
        {"icon_star", "⭐"},          {"icon_coin", "🪙"},    {"icon_hint", "💡"},
        {"icon_shuffle", "🔀"},       {"icon_wand", "🪄"},    {"icon_energy", "⚡"},
        {"icon_lock", "🔒"},          {"icon_clock", "⏰"},      {"icon_heart", "❤️"},
        {"icon_gift", "🎁"},          {"icon_trophy", "🏆"},     {"icon_home", "🏠"},
        {"icon_settings", "⚙️"}, {"icon_pause", "⏸️"}, {"icon_play", "▶️"},
        {"icon_restart", "🔄"},       {"icon_sound", "🔊"},      {"icon_mute", "🔇"},
        {"icon_music", "🎵"},         {"icon_close", "✖️"}, {"icon_cart", "🛒"},
        {"icon_video", "🎬"},         {"icon_share", "📤"},      {"icon_calendar", "📅"},
        {"icon_finger", "👆"},  // the tutorials' pointer
        {"icon_autoshuffle", "🔁"},  // the board's own reshuffles, not the shuffle item
    };
    return icons;
}

}  // namespace art
