// Sound output: the engine is silent by default, and the recording double keeps every request.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/recording_audio_out.h"

namespace {

using Kind = AudioRequest::Kind;

// Drives the recording output directly, then through an engine, and reads back what was kept. A
// request is appended to one ordered list and the channel fields are updated with it, so stopMusic
// stays in the list while the clip name and the playing flag are cleared. clear() empties the
// list.
TEST(RecordingAudioOutTest, KeepsRequestsInOrderAndTheChannelsState) {
    RecordingAudioOut audio;
    audio.playMusic("music_back");
    audio.setMusicVolume(0.3f);
    audio.playEffect("select");
    audio.playEffect("eat", 0.5f);
    audio.pauseEffects();
    audio.playEffect("select");
    audio.stopMusic();

    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "eat", "select"}));
    EXPECT_EQ(audio.effectCount("select"), 2);
    ASSERT_EQ(audio.requests().size(), 7u);
    EXPECT_EQ(audio.requests()[0], (AudioRequest{Kind::PlayMusic, "music_back", 0.0f, true}));
    EXPECT_EQ(audio.requests()[3], (AudioRequest{Kind::PlayEffect, "eat", 0.5f, false}));
    EXPECT_EQ(audio.requests()[6].kind, Kind::StopMusic);
    EXPECT_TRUE(audio.effectsPaused);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.3f);
    EXPECT_FALSE(audio.musicPlaying);
    EXPECT_EQ(audio.musicClip, "");
    audio.clear();
    EXPECT_TRUE(audio.requests().empty());
}

TEST(RecordingAudioOutTest, EngineIsSilentUntilGivenAnOutput) {
    Engine engine;
    engine.audio().playEffect("eat");  // the silent default takes it
    RecordingAudioOut audio;
    // From here the engine sends its requests to the recorder. Passing null later brings the
    // silent default back, so of the three eat requests only the middle one is recorded.
    engine.setAudio(&audio);
    engine.audio().playEffect("eat");
    engine.setAudio(nullptr);
    engine.audio().playEffect("eat");
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"eat"}));
}

}  // namespace
