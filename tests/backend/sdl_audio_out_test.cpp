// Sound on SDL's dummy device: overlapping effects, the music channel's states, and silence when a
// clip or the device is missing.
#include "backend/sdl/sdl_audio_out.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace {

// A short mono 16-bit sine, enough for the mixer to load and play.
void writeWav(const std::string& path, double seconds) {
    const int rate = 22050;
    // Two seconds at 22050 Hz make 44100 samples, and so 88200 bytes of data.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write a value's bytes in the host's own order, which is the order WAV wants on
    // a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, so a two-second clip gives 88236.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
}

class SdlAudioOutTest : public testing::Test {
  protected:
    void SetUp() override {
        // The driver has to be chosen before SDL_Init, which reads it. The 1 lets it replace a
        // value already in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // An ofstream does not create folders, so this must come before the clips are written.
        std::filesystem::create_directories(dir_.file("Sound"));
        // Two seconds is long beside a test body, so a clip should not run out before the counts
        // are read.
        writeWav(dir_.file("Sound/eat.wav"), 2.0);
        writeWav(dir_.file("Sound/music_back.wav"), 2.0);
    }
    void TearDown() override { SDL_Quit(); }

    AssetFolder assets() const { return AssetFolder(dir_.path() + "/"); }
    TempDir dir_;
};

TEST_F(SdlAudioOutTest, EffectsPlayOverEachOtherUntilStopped) {
    SdlAudioOut out(assets());
    ASSERT_TRUE(out.isOpen());
    out.playEffect("eat");
    out.playEffect("eat", 0.5f);
    EXPECT_EQ(out.effectsPlaying(), 2);
    out.pauseEffects();
    out.playEffect("eat");  // starts paused with the rest
    out.resumeEffects();
    // The effect started during the pause counts along with the two that were paused.
    EXPECT_EQ(out.effectsPlaying(), 3);
    out.stopEffects();
    EXPECT_EQ(out.effectsPlaying(), 0);
}

TEST_F(SdlAudioOutTest, MoreEffectsThanChannelsReplaceTheOldest) {
    SdlAudioOut out(assets());
    ASSERT_TRUE(out.isOpen());
    for (int i = 0; i < SdlAudioOut::kEffectChannels + 4; ++i) out.playEffect("eat");
    EXPECT_EQ(out.effectsPlaying(), SdlAudioOut::kEffectChannels);
}

TEST_F(SdlAudioOutTest, MusicPausesResumesAndStopsOnItsOwnChannel) {
    SdlAudioOut out(assets());
    ASSERT_TRUE(out.isOpen());
    out.playMusic("music_back", true);
    EXPECT_TRUE(out.isMusicPlaying());
    EXPECT_EQ(out.musicClip(), "music_back");
    out.pauseEffects();  // pausing effects leaves the music alone
    EXPECT_FALSE(out.isMusicPaused());
    out.pauseMusic();
    EXPECT_TRUE(out.isMusicPaused());
    out.resumeMusic();
    EXPECT_FALSE(out.isMusicPaused());
    out.stopMusic();
    EXPECT_FALSE(out.isMusicPlaying());
}

TEST_F(SdlAudioOutTest, MissingClipsPlayNothing) {
    SdlAudioOut out(assets());
    ASSERT_TRUE(out.isOpen());
    out.playEffect("no_such_clip");
    // Joined to the Sound folder, this name would lead back to the eat.wav that SetUp wrote. The
    // file exists, so a count of zero means the name itself was turned down.
    out.playEffect("../Sound/eat");
    out.playMusic("no_such_music");
    EXPECT_EQ(out.effectsPlaying(), 0);
    EXPECT_FALSE(out.isMusicPlaying());
}

TEST_F(SdlAudioOutTest, WithoutADeviceTheGameGetsSilence) {
    std::string note;
    std::unique_ptr<AudioOut> out = openAudioOut(assets(), false, &note);
    // Null here means an AudioOut of another kind, not a missing object: out is still called
    // below.
    EXPECT_EQ(dynamic_cast<SdlAudioOut*>(out.get()), nullptr);
    EXPECT_NE(note.find("off"), std::string::npos);
    out->playEffect("eat");  // harmless
    std::unique_ptr<AudioOut> on = openAudioOut(assets(), true, &note);
    EXPECT_NE(dynamic_cast<SdlAudioOut*>(on.get()), nullptr);
}

}  // namespace
