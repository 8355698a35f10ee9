// The toggle buttons of the effects and music switches.
#include "screens/sound_ui.h"

#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "screens/sound_system.h"

namespace {
// Runs two toggle buttons and the slash marks that show when effects or music are off. A live
// SoundSystem handles the effects toggle; without one, the flag, the stored switch and the volume
// are set here. The music toggle writes its preference itself either way. buildSoundButtons hides
// both marks, and start later sets them from the stored state.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// A slash across a round button: the button's picture stays readable under it.
Node* offMark(UiBuilder& ui, Node* button, const char* name, float side) {
    // Sized from the button: at the default side of 88 the bar is about 76 by 10, so it stays
    // within the circle when tilted.
    Node* mark =
        ui.image(name, button, "", {}, {side * 0.86f, side * 0.11f, 0.0f}, Colour::fromBytes(226, 112, 88));
    mark->localRotation = 45.0f;
    return mark;
}
}  // namespace

void SoundUI::start() {
    SoundSystem::isPlaySound = Save::getSound();
    turn(SoundSystem::isPlaySound);
    checkMusic();
}

void SoundUI::onClick() {
    if (SoundSystem::ins) {
        SoundSystem::ins->onClick();
    } else {
        SoundSystem::click(engine().audio());
        // Only the flag flips here; the turn call below saves it and sets the volume.
        SoundSystem::isPlaySound = !SoundSystem::isPlaySound;
    }
    turn(SoundSystem::isPlaySound);
}

void SoundUI::turn(bool on) {
    if (SoundSystem::ins) {
        SoundSystem::ins->turn(on);
    } else {
        SoundSystem::isPlaySound = on;
        Save::turnSound(on);
        Save::store().flush();
        engine().audio().setEffectsVolume(on ? 1.0f : 0.0f);
    }
    show(off_sound, !on);
}

// Redraws the mark only; volume and preference stay as they are.
void SoundUI::checkMusic() {
    show(off_music, !SoundSystem::isMusicOn());
}

void SoundUI::onClickMusic() {
    SoundSystem::click(engine().audio());
    PreferenceStore& s = Save::store();
    SoundSystem* sys = SoundSystem::ins.get();
    bool nowOn;
    if (SoundSystem::isMusicOn()) {
        show(off_music, true);
        s.setInt(Keys::isMusic.name, 0);
        if (sys)
            sys->audioSouceMusic.setVolume(0.0f);
        else
            engine().audio().setMusicVolume(0.0f);
        nowOn = false;
    } else {
        if (sys) {
            sys->audioSouceMusic.setVolume(SoundSystem::kMusicVolume);
            sys->play_music_back();
        } else {
            engine().audio().setMusicVolume(SoundSystem::kMusicVolume);
            engine().audio().playMusic("music_back", true);
        }
        show(off_music, false);
        s.setInt(Keys::isMusic.name, 1);
        nowOn = true;
    }
    s.flush();
    // Runs last, once volume, mark and stored switch already agree on the new value.
    if (onMusicChanged) onMusicChanged(nowOn);
}

SoundUI* buildSoundButtons(UiBuilder& ui, Node* parent, Vector3 at, float side, float gap) {
    Node* group = ui.node("SoundUI", parent, at);
    // Created before the buttons because their click handlers capture this pointer.
    SoundUI* sound = group->addBehaviour<SoundUI>();
    Node* fx = ui.iconButton(
        "btn_sound", group, "icon_sound", {-gap / 2, 0.0f, 0.0f}, [sound] { sound->onClick(); }, side);
    Node* music = ui.iconButton(
        "btn_music", group, "icon_music", {gap / 2, 0.0f, 0.0f}, [sound] { sound->onClickMusic(); }, side);
    sound->off_sound = offMark(ui, fx, "off_sound", side);
    sound->off_music = offMark(ui, music, "off_music", side);
    sound->off_sound->setActive(false);
    sound->off_music->setActive(false);
    return sound;
}
