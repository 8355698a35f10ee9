// Shows the score and level texts whenever either changes, and once when the bar appears.
#include "play/score_bar.h"

#include <string>

#include "platform/node.h"

namespace {
void show(Node* node, const std::string& text) {
    if (!node) return;
    if (Text* t = node->get<Text>()) t->text = text;
}
}  // namespace

void ScoreBar::start() {
    draw();
}

void ScoreBar::setInfo(int level_, int score_) {
    level = level_;
    score = score_;
    draw();
}

void ScoreBar::SetScore(int score_) {
    score = score_;
    draw();
}

void ScoreBar::setLevel(int level_) {
    level = level_;
    draw();
}

void ScoreBar::draw() {
    show(scoreTxt, "Score: " + std::to_string(score));
    show(levelTxt, "Lv: " + std::to_string(level));
}
