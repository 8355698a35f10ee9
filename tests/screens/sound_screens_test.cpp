// The sound system in the play screen: the board's cues, the win, the one-minute warning and the
// level's music all go through it and follow the switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "sound_fixture.h"

namespace sound_test {
namespace {

class PlaySoundsTest : public SoundFixture {};

TEST_F(PlaySoundsTest, BoardCuesFollowTheEffectsSwitch) {
    putLevel("Misson", 1, play_test::levelJson({{1, 1, 0}, {1, 2, 0}, {3, 4, 1}, {3, 5, 1}}));
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "effects on" : "effects off");
        store.setInt("sound", on ? 1 : 0);
        open();
        ASSERT_EQ(map->sounds, SoundSystem::ins.get());
        audio.clear();
        map->Select(Vec2(1, 1));
        map->Select(Vec2(1, 1));  // the same tile again lets it go
        pair(Vec2(1, 1), Vec2(1, 2));
        if (on) {
            for (const char* clip : {"select", "deSelect", "eat"})
                EXPECT_GT(audio.effectCount(clip), 0) << clip;
        } else {
            EXPECT_TRUE(audio.effects().empty());
            EXPECT_FLOAT_EQ(audio.effectsVolume, 0.0f);
        }
    }
}

TEST_F(PlaySoundsTest, TheWinStopsTheEffectsThenPlaysItsJingle) {
    putLevel("Misson", 1, play_test::onePairLevel());
    open();
    audio.clear();
    pair(Vec2(1, 1), Vec2(1, 2));
    ASSERT_EQ(map->mapState, MapState::result);
    auto& r = audio.requests();
    auto stop = std::find_if(r.begin(), r.end(),
                             [](const AudioRequest& q) { return q.kind == AudioKind::StopEffects; });
    ASSERT_NE(stop, r.end());
    EXPECT_TRUE(std::any_of(stop, r.end(), [](const AudioRequest& q) { return q.clip == "sound_gamewin"; }));
}

TEST_F(PlaySoundsTest, LevelMusicAndTheOneMinuteWarning) {
    struct Case {
        float timeDead;
        int isMusic;
        const char* clip;  // on the music channel once the level runs; "" for none
        float volume;
    };
    const Case cases[] = {
        {100.0f, 1, "music_back", 0.3f},
        {50.0f, 1, "time_tick", 0.3f},  // under a minute from the first frame
        {50.0f, 0, "time_tick", 0.0f},  // the tick too stays silent with the music off
        {100.0f, 0, "", 0.0f},          // nothing started at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeDead << " s, music " << c.isMusic);
        store.setInt("isMusic", c.isMusic);
        putLevel("Misson", 1, play_test::onePairLevel(c.timeDead));
        audio = RecordingAudioOut();
        open();
        EXPECT_EQ(audio.musicClip, c.clip);
        EXPECT_FLOAT_EQ(audio.musicVolume, c.volume);
        EXPECT_EQ(play->obj_music_off->activeSelf(), c.isMusic == 0);
        EXPECT_EQ(audio.effectCount("time_tick"), 0) << "the tick is music, not an effect";
    }
}

}  // namespace
}  // namespace sound_test
