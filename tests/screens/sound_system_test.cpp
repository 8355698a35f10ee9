// The sound system: its start-up from the stored switches, the effect cues, the music channel, the
// effects switch, which object is `ins`, and the play layer's seams routed through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "sound_fixture.h"
#include "support/program_paths.h"

namespace sound_test {
namespace {

// Each test puts a SoundSystem on a bare node and reads what it did from the recording output,
// both as channel state such as effectsVolume or musicClip and as an ordered list of requests. The
// stored switches are read when the system starts, so a test writes them before create(). Clearing
// the recorder after set-up keeps start-up requests out of the later counts. SoundSystem::ins and
// isPlaySound are static, so they outlive a single system, and tests that depend on them set them
// or replace the system first.
class SoundSystemTest : public SoundFixture {
  protected:
    SoundSystem* create(const char* name = "SoundSystem") {
        return engine.createNode(name)->addBehaviour<SoundSystem>();
    }
    // An empty optional leaves its key unwritten, which is different from storing 0: a missing key
    // lets the system fall back to its default.
    void storeSwitches(std::optional<int> sound, std::optional<int> music) {
        if (sound) store.setInt("sound", *sound);
        if (music) store.setInt("isMusic", *music);
    }
};

TEST_F(SoundSystemTest, StartFollowsTheStoredSwitches) {
    struct Case {
        std::optional<int> sound, music;
        bool effectsOn;
        bool musicPlays;
        float musicVolume;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true, 0.3f},  // a first start: both on
        {1, 1, true, true, 0.3f},
        {0, 1, false, true, 0.3f},
        {1, 0, true, false, 0.0f},
        {0, 0, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sound " << c.sound.value_or(-1) << " music " << c.music.value_or(-1));
        // Keys, recorder and ins are all reset before the system is created. Otherwise the 0 or 1
        // of one case would remain for the next, and a ins still held would keep the new system
        // from taking its place.
        store.deleteAll();
        audio = RecordingAudioOut();
        SoundSystem::ins = nullptr;
        storeSwitches(c.sound, c.music);
        SoundSystem* s = create();
        EXPECT_EQ(SoundSystem::ins, s);
        EXPECT_EQ(SoundSystem::isPlaySound, c.effectsOn);
        EXPECT_FLOAT_EQ(audio.effectsVolume, c.effectsOn ? 1.0f : 0.0f);
        // With the music switch off nothing is started at all, rather than started at volume zero;
        // looping is false then for the same reason.
        EXPECT_EQ(audio.musicPlaying, c.musicPlays);
        EXPECT_EQ(audio.musicClip, c.musicPlays ? "music_back" : "");
        EXPECT_FLOAT_EQ(audio.musicVolume, c.musicVolume);
        EXPECT_EQ(audio.musicLooping, c.musicPlays);
        s->node().destroy();
        step();
    }
}

TEST_F(SoundSystemTest, EveryCuePlaysItsClipOnceAndNothingWhileEffectsAreOff) {
    struct Cue {
        void (SoundSystem::*play)();
        const char* clip;
    };
    const Cue cues[] = {
        {&SoundSystem::playEat, "eat"},
        {&SoundSystem::playSelect, "select"},
        {&SoundSystem::playDeSelect, "deSelect"},
        {&SoundSystem::playButtonClick, "sound_button_click"},
        {&SoundSystem::play_sound_shuffle, "sound_shuffle"},
        {&SoundSystem::play_sound_cant_move, "sound_cant_move"},
        {&SoundSystem::play_sound_ice_break, "sound_ice_break"},
        {&SoundSystem::play_sound_fall_down, "sound_fall_down"},
        {&SoundSystem::play_sound_ice_add, "sound_ice_add"},
        {&SoundSystem::playSoundGameWin, "sound_gamewin"},
    };
    SoundSystem* s = create();
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.clip);
        // The previous round ended with effects off, so they go on again here. The recorder is
        // cleared after turn(), so that the size check below counts the cue alone.
        s->turn(true);
        audio.clear();
        (s->*cue.play)();
        ASSERT_EQ(audio.requests().size(), 1u);
        EXPECT_EQ(audio.requests()[0], (AudioRequest{AudioKind::PlayEffect, cue.clip, 1.0f, false}));
        s->turn(false);
        audio.clear();
        (s->*cue.play)();
        EXPECT_TRUE(audio.effects().empty());
    }
}

TEST_F(SoundSystemTest, MusicChannelRestartsSwitchesToTheTickAndKeepsPlayingThroughAPause) {
    SoundSystem* s = create();
    audio.clear();
    s->play_music_off();  // the same clip again, from its beginning
    // Comparing the whole list fixes the order as well as the content: a stop sent after the play
    // would silence the new clip. The 0.0f is just the request's volume field; the channel's
    // loudness is set apart from it.
    EXPECT_EQ(audio.requests(),
              (std::vector<AudioRequest>{{AudioKind::StopMusic, {}, 0.0f, false},
                                         {AudioKind::PlayMusic, "music_back", 0.0f, true}}));
    audio.clear();
    s->play_time_over_in_1_min();
    EXPECT_EQ(audio.requests(), (std::vector<AudioRequest>{{AudioKind::StopMusic, {}, 0.0f, false},
                                                           {AudioKind::PlayMusic, "time_tick", 0.0f, true}}));
    s->play_music_back();
    EXPECT_EQ(audio.musicClip, "music_back");

    // The effects channel alone is held and let go; the music never notices.
    audio.clear();
    s->pause();
    EXPECT_TRUE(audio.effectsPaused);
    s->play();
    EXPECT_FALSE(audio.effectsPaused);
    s->stop();
    EXPECT_EQ(count(AudioKind::StopEffects), 1);
    // Counts cannot be negative, so a sum of zero rules out both a stop and a pause of the music.
    EXPECT_EQ(count(AudioKind::StopMusic) + count(AudioKind::PauseMusic), 0);
    EXPECT_TRUE(audio.musicPlaying);
}

TEST_F(SoundSystemTest, EffectsSwitchIsStoredAndFlippingTwiceChangesNothing) {
    SoundSystem* s = create();
    s->turn(false);
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.getInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 0.0f);
    s->turn(true);
    EXPECT_EQ(store.getInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 1.0f);

    // onClick flips the flag only; the toggle button stores it.
    audio.clear();
    s->onClick();
    EXPECT_FALSE(SoundSystem::isPlaySound);
    EXPECT_EQ(store.getInt("sound", -1), 1);
    // The click is heard although the flag is now off, so it is played before the flip.
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"});
    s->onClick();
    EXPECT_TRUE(SoundSystem::isPlaySound);
    EXPECT_EQ(store.getInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(audio.effectsVolume, 1.0f);
}

TEST_F(SoundSystemTest, TheFirstLiveSystemIsInsUntilItGoesWithItsScene) {
    SoundSystem* first = create("first");
    SoundSystem* second = create("second");
    EXPECT_EQ(SoundSystem::ins, first);
    first->node().destroy();
    // The node goes during the step, not at destroy(). Afterwards ins is null even though the
    // second system is still alive: the place is not handed on, and the next system created takes
    // it.
    step();
    EXPECT_EQ(SoundSystem::ins, nullptr) << "a gone system is not kept";
    SoundSystem* third = create("third");
    EXPECT_EQ(SoundSystem::ins, third);
    (void)second;
}

TEST_F(SoundSystemTest, PlaySeamsGoThroughTheSystemAndHonourTheSwitch) {
    // No system in the scene: the click still follows the effects switch.
    PlaySeams::buttonClick(engine.audio());
    SoundSystem::isPlaySound = false;
    PlaySeams::buttonClick(engine.audio());
    // Two calls but one effect: the call made with the flag off adds none.
    EXPECT_EQ(audio.effectCount("sound_button_click"), 1);

    // Stored before create(), because start-up would otherwise load a different switch over the
    // flag.
    store.setInt("sound", 0);
    SoundSystem* s = create();
    audio.clear();
    PlaySeams::buttonClick(engine.audio());
    PlaySeams::winSound(engine.audio());
    EXPECT_TRUE(audio.effects().empty()) << "muted while effects are off";
    s->turn(true);
    PlaySeams::stopAll(engine.audio());
    PlaySeams::winSound(engine.audio());
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_gamewin"});
    EXPECT_EQ(count(AudioKind::StopEffects), 1);

    // The level start's music: from the beginning, at the volume asked, looping.
    audio.clear();
    PlaySeams::music(engine.audio(), 0.3f);
    EXPECT_EQ(audio.musicClip, "music_back");
    EXPECT_TRUE(audio.musicLooping);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.3f);
    EXPECT_EQ(count(AudioKind::StopMusic), 1);
}

TEST_F(SoundSystemTest, EveryClipIsASoundTheBuildMakes) {
    SoundSystem* s = create();
    const std::filesystem::path folder =
        std::filesystem::path(gameProgram()).parent_path() / "assets" / "Sound";
    // Without the built assets there is nothing to compare, so the test skips instead of failing.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "the build's sounds are not made yet: " << folder;
    // The names are read from a live system's fields, so a changed clip name is checked as it
    // stands; the fields hold no extension, hence the added ".wav".
    for (const std::string* clip :
         {&s->eat, &s->select, &s->deSelect, &s->sound_gamewin, &s->sound_button_click, &s->sound_shuffle,
          &s->sound_cant_move, &s->sound_ice_break, &s->sound_fall_down, &s->sound_ice_add, &s->music_back,
          &s->time_tick})
        EXPECT_TRUE(std::filesystem::exists(folder / (*clip + ".wav"))) << *clip;
}

}  // namespace
}  // namespace sound_test
