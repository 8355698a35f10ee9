// Fills the info template into the Text of its node.
#include "play/info_bar.h"

#include "platform/node.h"

namespace {
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // is not expanded again and the loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void InfoBar::start() {
    draw();
}

void InfoBar::SetLevel(int level_) {
    level = level_;
    draw();
}

void InfoBar::SetScore(int score) {
    scores = score;
    draw();
}

std::string InfoBar::content() const {
    // Works on a copy: the template keeps its placeholders for the next redraw.
    std::string text = textContent;
    replaceAll(text, "_level", std::to_string(level));
    replaceAll(text, "_tiles", std::to_string(scores));
    return text;
}

void InfoBar::draw() {
    // Without a Text nothing is drawn, but the values are kept.
    if (Text* t = node().get<Text>()) t->text = content();
}
