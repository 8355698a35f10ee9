// The toggle buttons of the settings bar: each switch on and off with its stored key, its mark,
// and what the channels do; the marks a fresh screen shows for the stored switches.
#include "screens/sound_ui.h"

#include <gtest/gtest.h>

#include "sound_fixture.h"

namespace sound_test {
namespace {

class SoundUITest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        openMain();
        ui = at("Canvas/SettingBar/SoundUI")->getBehaviour<SoundUI>();
    }
    bool marked(const char* mark) const {
        return at(std::string("Canvas/SettingBar/SoundUI/") + mark)->activeSelf();
    }
    SoundUI* ui = nullptr;
};

TEST_F(SoundUITest, EffectsToggleStoresTheSwitchMutesAndMarks) {
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(marked("btn_sound/off_sound"));
    audio.clear();
    click("Canvas/SettingBar/SoundUI/btn_sound");
    EXPECT_EQ(store.getInt("sound", -1), 0);
    EXPECT_FALSE(SoundSystem::isPlaySound);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 0.0f);
    EXPECT_TRUE(marked("btn_sound/off_sound"));
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"})
        << "the click before the switch";

    // Off: no click, no cue.
    audio.clear();
    click("Canvas/btn_Setting");
    SoundSystem::ins->playEat();
    click("Canvas/SettingBar/SoundUI/btn_sound");  // back on; its own click is still muted
    EXPECT_TRUE(audio.effects().empty());
    EXPECT_EQ(store.getInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 1.0f);
    EXPECT_FALSE(marked("btn_sound/off_sound"));
}

TEST_F(SoundUITest, MusicToggleStoresTheSwitchSilencesAndRestartsFromTheBeginning) {
    EXPECT_TRUE(audio.musicPlaying);
    EXPECT_FALSE(marked("btn_music/off_music"));
    click("Canvas/SettingBar/SoundUI/btn_music");
    EXPECT_EQ(store.getInt("isMusic", -1), 0);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.0f);
    EXPECT_TRUE(marked("btn_music/off_music"));

    audio.clear();
    click("Canvas/SettingBar/SoundUI/btn_music");
    EXPECT_EQ(store.getInt("isMusic", -1), 1);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.3f);
    EXPECT_FALSE(marked("btn_music/off_music"));
    // Stopped and started again: the background music from its beginning.
    EXPECT_EQ(audio.requests().back(), (AudioRequest{AudioKind::PlayMusic, "music_back", 0.0f, true}));
    EXPECT_EQ(count(AudioKind::StopMusic), 1);
}

TEST_F(SoundUITest, AFreshScreenShowsTheStoredSwitches) {
    struct Case {
        int sound, music;
    };
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        store.setInt("sound", c.sound);
        store.setInt("isMusic", c.music);
        SoundSystem::isPlaySound = !c.sound;  // stale: the buttons reload it
        openMain();
        step();
        EXPECT_EQ(SoundSystem::isPlaySound, c.sound == 1);
        EXPECT_EQ(marked("btn_sound/off_sound"), c.sound == 0);
        EXPECT_EQ(marked("btn_music/off_music"), c.music == 0);
        EXPECT_FLOAT_EQ(audio.effectsVolume, c.sound ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(audio.musicVolume, c.music ? 0.3f : 0.0f);
    }
}

}  // namespace
}  // namespace sound_test
