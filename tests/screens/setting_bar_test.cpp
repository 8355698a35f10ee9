// The main menu's settings bar and music: the slide over time, turning round mid-slide, the
// settings button, and the background music the menu starts.
#include "screens/setting_bar.h"

#include <gtest/gtest.h>

#include "platform/ease.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class SettingBarTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        openMain();
        bar = at("Canvas/SettingBar")->getBehaviour<SettingBar>();
        ASSERT_NE(bar, nullptr);
    }
    float y() const { return bar->rect->localPosition.y; }
    SettingBar* bar = nullptr;
};

TEST_F(SettingBarTest, SlidesUpAndDownOverAFifthOfASecond) {
    const float hidden = bar->hidePos.y, shown = bar->showPos.y;
    const float x = bar->rect->localPosition.x;
    EXPECT_FLOAT_EQ(y(), hidden);
    EXPECT_GT(shown, -250.0f) << "open, it clears the menu's bottom strip";
    EXPECT_LT(hidden, -360.0f - 56.0f) << "closed, it is off the screen";

    click("Canvas/btn_Setting");
    EXPECT_TRUE(bar->isOpen);
    EXPECT_EQ(audio.effectCount("sound_button_click"), 1);
    // 0.2 s is twelve frames; the press came between frames, so the next one already moves it.
    struct Step {
        int frames;      // frames stepped since the press
        float progress;  // of the slide, before easing
    };
    const Step steps[] = {{1, 1.0f / 12.0f}, {4, 4.0f / 12.0f}, {7, 7.0f / 12.0f}, {12, 1.0f}, {20, 1.0f}};
    int done = 0;
    for (const Step& s : steps) {
        step(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_NEAR(y(), hidden + (shown - hidden) * ease(Ease::Default, s.progress), 0.01f);
        EXPECT_FLOAT_EQ(bar->rect->localPosition.x, x);
    }

    bar->toogle();
    EXPECT_FALSE(bar->isOpen);
    step(13);
    EXPECT_FLOAT_EQ(y(), hidden);
}

TEST_F(SettingBarTest, ASecondPressMidSlideTurnsRoundFromWhereTheBarIs) {
    bar->showPopup();
    step(7);
    const float mid = y();
    ASSERT_GT(mid, bar->hidePos.y);
    ASSERT_LT(mid, bar->showPos.y);
    bar->hidePopup();
    step(1);
    EXPECT_NEAR(y(), mid + (bar->hidePos.y - mid) * ease(Ease::Default, 1.0f / 12.0f), 0.01f)
        << "no jump to either end";
    step(12);
    EXPECT_FLOAT_EQ(y(), bar->hidePos.y);
    step(12);
    EXPECT_FLOAT_EQ(y(), bar->hidePos.y) << "the first slide does not come back";
    bar->hidePopup();  // already closed
    EXPECT_FALSE(bar->isOpen);
}

TEST_F(SettingBarTest, TheMenuStartsTheMusicWhenItsSwitchIsOn) {
    EXPECT_EQ(audio.musicClip, "music_back");
    EXPECT_TRUE(audio.musicLooping);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.3f);

    store.setInt("isMusic", 0);
    audio = RecordingAudioOut();
    openMain();
    EXPECT_EQ(count(AudioKind::PlayMusic), 0);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.0f);
}

}  // namespace
}  // namespace sound_test
