// ResultBar: what the win panel shows and the counting of score, coins and the life won.
#include "play/result_bar.h"

#include <algorithm>
#include <string>

#include "board/map.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/stored_count.h"
#include "platform/engine.h"
#include "play/ads_gate.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/star_lighting.h"
#include "play/time_bar.h"

// Shows a won level on the win or champion panel and stores what the win earned. showResult does
// the bookkeeping at once (win count, unlocked level, life, score) and starts the counting
// routine, which animates the numbers and brings the buttons back as its last step. hideResult
// clears the stars and, after a short wait, closes the panel through hideParent, which relies on
// the shownPanel that showResult chose. Nodes may be null, and the part they stand for is then
// skipped.
void ResultBar::setText(Node* n, const std::string& text) {
    if (!n) return;
    n->add<Text>().text = text;
}

std::string ResultBar::textOf(const Node* n) {
    if (!n) return {};
    const Text* t = n->get<Text>();
    return t ? t->text : std::string();
}

void ResultBar::setStars(int star) {
    // The stars earned are lit, the others shown empty; the animator's flags are for its clips.
    if (starBar)
        for (int k = 1; k <= 3; ++k)
            if (Node* mark = starBar->find("Star" + std::to_string(k)))
                if (Image* img = mark->get<Image>()) img->picture = k <= star ? "star_full" : "star_empty";
    Animator* a = starBar ? starBar->get<Animator>() : nullptr;
    if (!a) return;
    // Clearing all three first matters when a lower result follows a higher one: after 3 stars, a
    // result of 2 leaves OneStar and TwoStar true and ThreeStar false.
    a->setBool("OneStar", false);
    a->setBool("TwoStar", false);
    a->setBool("ThreeStar", false);
    if (star >= 1) a->setBool("OneStar", true);
    if (star >= 2) a->setBool("TwoStar", true);
    if (star >= 3) a->setBool("ThreeStar", true);
}

void ResultBar::showResult(int star, int score, int level, bool) {
    PreferenceStore& s = Save::store();
    s.setInt(Keys::numberContinueGame.name, 1);
    AdsGate::current().recordFullAdsAction(FullAdsAction::result);
    if (gr_btn_win) gr_btn_win->setActive(false);
    countingDone = false;

    int win = oneMore(Keys::read(s, Keys::win));
    s.setInt(Keys::win.name, win);
    // Asked on wins 10, 20, 30 and so on, for as long as the stored rateOk is 0.
    if (Keys::read(s, Keys::rateOk) == 0 && win % 10 == 0) PlaySeams::rating();

    bool champion = level == GameConfig::num_level || level == GameConfig::num_level_classic;
    MapPlay* play = map ? MapPlay::of(*map) : nullptr;
    shownPanel = play ? (champion ? play->pn_champion : play->pn_win) : nullptr;
    if (shownPanel) shownPanel->setActive(true);
    node().setActive(true);

    if (PlayModes::modePlay == PlayMode::classic) {
        if (btnReplay) btnReplay->setActive(false);
        // On from the level just played, which is the stored one in every sound store; a stored value
        // out of the run's range (or at the top of an int) must not carry on into the next start.
        Save::saveLevel_classic(level + 1);
        Save::save_life_classic(oneMore(Save::get_life_classic()));
    } else {
        if (obj_life) obj_life->setActive(false);
        // The unlock only moves forward: winning level 5 with at least one star raises a
        // level_lock of 6 to 7, while a stored 9 stays.
        if (PlayModes::modePlay == PlayMode::mission && star > 0 &&
            Keys::read(s, Keys::level_lock) < level + 2)
            s.setInt(Keys::level_lock.name, level + 2);
    }
    if (map) {
        map->changeState(MapState::result);
        if (play && play->timeBar) play->timeBar->pause();
    }
    setStars(star);
    if (StarLighting* l = starBar ? starBar->getBehaviour<StarLighting>() : nullptr) l->light(star);
    startRoutine(counting(score));
    Save::saveScore(score, star, level);
    setText(txtLevel, "Level: " + std::to_string(level));
    setText(txtBest, "Best: " + std::to_string(std::max(Save::getHighScore(), score)));
    // Order matters: stopAll after winSound would cut off the win sound too.
    PlaySeams::stopAll(engine().audio());
    PlaySeams::winSound(engine().audio());
    if (btnNext) btnNext->setActive(GameStatic::currentLevel != GameStatic::maxLevel);
    s.flush();
}

Routine ResultBar::counting(int score) {
    // Paid before the first wait, so a count that is cut short has still credited the coins; the
    // loop below only displays them.
    Save::addPlayerCoin(numberCoinReward);
    int v = Save::getCurrentScore();
    // Steps of 10 end short of the score and the exact figure is written afterwards: from 0 to 25
    // the text reads 10, 20, then 25.
    while (v < score - 10) {
        co_await Wait{0.001f};
        v += 10;
        setText(txtTime, std::to_string(v));
    }
    setText(txtTime, std::to_string(score));
    co_await Wait{0.5f};
    for (int c = 0; c < numberCoinReward;) {
        co_await Wait{0.001f};
        ++c;
        setText(txt_coinsReward, std::to_string(c));
    }
    co_await Wait{0.5f};
    // Runs once, for the single life; the stored life count was raised in showResult, in classic
    // play only.
    for (int l = 0; l <= 0;) {
        co_await Wait{0.001f};
        ++l;
        setText(txt_life, "+  " + std::to_string(l));
    }
    co_await Wait{0.5f};
    if (gr_btn_win) gr_btn_win->setActive(true);
    countingDone = true;
}

void ResultBar::hideResult() {
    // The board's node outlives this panel's own activity, so the wait survives the panel hiding.
    Node* owner = map ? &map->node() : &node();
    engine().start(owner, [this]() -> Routine {
        co_await Wait{0.2f};
        hideParent();
    });
    Animator* a = starBar ? starBar->get<Animator>() : nullptr;
    if (a) {
        // Drops the three star flags before Reset fires, so the next result starts from an unlit
        // row.
        setStars(0);
        a->setTrigger("Reset");
    }
    if (StarLighting* l = starBar ? starBar->getBehaviour<StarLighting>() : nullptr) l->reset();
}

void ResultBar::hideParent() {
    if (shownPanel) shownPanel->setActive(false);
    node().setActive(false);
}
