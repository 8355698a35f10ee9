// The pause panel of the play screen.
#include "screens/pause_bar.h"

#include <string>

#include "board/map.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/time_bar.h"
#include "screens/sound_system.h"
#include "screens/sound_ui.h"

namespace {
TimeBar* timeBarOf(Map* map) {
    MapPlay* play = map ? MapPlay::of(*map) : nullptr;
    return play ? play->timeBar : nullptr;
}
constexpr float kShownScale = 1.0f;
constexpr float kFoldedScale = 0.86f;

void setText(Node* n, const std::string& text) {
    if (n) n->add<Text>().text = text;
}
}  // namespace

void addPausePanelClips(Animator& a) {
    // The panels open while the clock is stopped, so they run on real time.
    a.useUnscaledTime = true;
    a.addClip({"showpause", 0.22f, false, [](Node& n, float t) {
                   float k = 1.0f - (1.0f - t) * (1.0f - t);
                   float s = kFoldedScale + (kShownScale - kFoldedScale) * k;
                   n.localScale = {s, s, 1.0f};
               }});
    a.addClip({"hidepause", PauseBar::kHideDelay, false, [](Node& n, float t) {
                   float s = kShownScale + (kFoldedScale - kShownScale) * t * t;
                   n.localScale = {s, s, 1.0f};
               }});
}

void PauseBar::onEnable() {
    if (!holding_) hold();
}

void PauseBar::onDisable() {
    if (holding_) release();
}

void PauseBar::showResult() {
    if (cover && !cover->activeSelf()) {
        cover->setActive(true);  // its onEnable holds play
        if (holding_) return;
    }
    if (!holding_) hold();
}

void PauseBar::hold() {
    holding_ = true;
    if (SoundSystem::ins)
        SoundSystem::ins->pause();
    else
        engine().audio().pauseEffects();
    if (map) {
        stateBefore_ = map->mapState;
        // Through the board's step: it also stops touches and the generator clocks.
        map->changeState(MapState::pause);
        if (TimeBar* clock = timeBarOf(map)) {
            timerWasRunning_ = clock->isRun;
            clock->pause();
        }
    }
    if (Animator* a = node().get<Animator>()) a->play("showpause");
    setText(levelText, "Level: " + std::to_string(GameStatic::currentLevel));
    setText(scoreText, "Score: " + std::to_string(GameStatic::currentScore));
}

void PauseBar::release() {
    holding_ = false;
    if (SoundSystem::ins)
        SoundSystem::ins->play();
    else
        engine().audio().resumeEffects();
    if (node().isDestroyed()) {
        // Leaving the level from the panel: the next screen must not start with a stopped clock.
        engine().setTimeScale(1.0);
        return;
    }
    if (map) {
        // A countdown that was not running (the tutorial board, a finished level) stays stopped.
        if (TimeBar* clock = timeBarOf(map); clock && timerWasRunning_) clock->continueRun();
        // Back to play, unless the panel opened over a finished or failed level.
        bool wasPlaying = stateBefore_ == MapState::playing || stateBefore_ == MapState::eating ||
                          stateBefore_ == MapState::moving || stateBefore_ == MapState::pause;
        if (map->mapState == MapState::pause) map->changeState(wasPlaying ? MapState::playing : stateBefore_);
    }
}

void PauseBar::hideResult() {
    if (!holding_) return;
    release();
    if (Animator* a = node().get<Animator>()) a->play("hidepause");
    Node* owner = cover ? cover : &node();
    engine().start(owner, [this]() -> Routine {
        co_await WaitRealtime{kHideDelay};
        // Paused again while closing (the app left the screen): stay open and hold again.
        if (map && map->isShowSetting) {
            hold();
            co_return;
        }
        hideParent();
    });
}

void PauseBar::hideParent() {
    if (cover) cover->setActive(false);
}

void PauseBar::resume() {
    PlaySeams::buttonClick(engine().audio());
    hideResult();
    if (map) {
        if (MapPlay* play = MapPlay::of(*map); play && play->pn_replay_classic)
            play->pn_replay_classic->setActive(false);
        map->isShowSetting = false;
    }
    engine().setTimeScale(1.0);
}

PauseBar* buildPauseBar(UiBuilder& ui, Node* canvas, Map* map) {
    Node* cover =
        ui.image("pn_Setting", canvas, "", {}, {6000.0f, 6000.0f, 0.0f}, Colour::fromBytes(34, 40, 56, 120));
    cover->get<Image>()->raycastTarget = true;
    // Below the board's other panels, where its placeholder stood: the classic restart question
    // opens over the pause panel.
    MapPlay* play = map ? MapPlay::of(*map) : nullptr;
    if (play && play->pn_replay_classic && play->pn_replay_classic->parent() == canvas)
        cover->setSiblingIndex(play->pn_replay_classic->siblingIndex());
    cover->setActive(false);

    Node* panel = ui.panel("PauseBar", cover, "Paused", {640.0f, 480.0f, 0.0f});
    panel->setActive(true);
    addPausePanelClips(panel->add<Animator>());
    PauseBar* bar = panel->addBehaviour<PauseBar>();
    bar->cover = cover;
    bar->map = map;
    bar->levelText = ui.text("levelText", panel, "Level: 1", {-150.0f, 122.0f, 0.0f}, 30, ui_look::kMuted);
    bar->scoreText = ui.text("scoreText", panel, "Score: 0", {150.0f, 122.0f, 0.0f}, 30, ui_look::kMuted);

    ui.button("btnResume", panel, "Resume", {0.0f, 38.0f, 0.0f}, [bar] { bar->resume(); },
              {320.0f, 84.0f, 0.0f});
    if (play) {
        ui.button("btnReplay", panel, "Replay", {-150.0f, -60.0f, 0.0f}, [play] { play->ButtonReplay(); },
                  {250.0f, 72.0f, 0.0f});
        ui.button("btnLevel", panel, "Levels", {150.0f, -60.0f, 0.0f}, [play] { play->ButtonLevel(); },
                  {250.0f, 72.0f, 0.0f});
    }
    SoundUI* sound = buildSoundButtons(ui, panel, {-130.0f, -162.0f, 0.0f}, 80.0f, 130.0f);
    if (play) {
        sound->onMusicChanged = [play](bool on) {
            if (play->obj_music_off) play->obj_music_off->setActive(!on);
        };
        ui.iconButton(
            "btnChangeUI", panel, "animal (2)", {65.0f, -162.0f, 0.0f},
            [play] {
                PlaySeams::buttonClick(play->map.engine().audio());
                play->changeUI();
            },
            80.0f);
    }
    return bar;
}
