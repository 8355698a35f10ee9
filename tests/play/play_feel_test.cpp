// What the play screen shows of each rule, stepped frame by frame: the rules keep their own timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_feel.h"
#include "board/kobble.h"
#include "game_play_fixture.h"
#include "platform/recording_audio_out.h"
#include "play/logic_level_play.h"
#include "play/play_looks.h"
#include "play/star_lighting.h"
#include "play/time_bar_look.h"

namespace play_test {
namespace {

// Drives the opened play screen frame by frame and checks, at the same moment, the rule state
// (grid, tile list, map state) and what is drawn for it (pictures, colours, scales, sounds). The
// screen tests store a level before they open it, act on the map or the play screen directly, and
// then step the clock, so the waits inside a test add up from the touch. Effects are separate
// nodes found by name prefix, which is how a test can see one start, run and disappear while the
// grid has already moved on.
class PlayFeel : public GamePlayFixture {
  protected:
    // Every live node of the screen whose name starts with the prefix.
    std::vector<Node*> sceneNodes(const std::string& prefix) {
        std::vector<Node*> found;
        std::vector<Node*> todo{&engine.sceneRoot()};
        // Walks the tree with an explicit stack, so the result follows the walk and not the order
        // of creation. The search goes on below a match, so a matching child of a matching node is
        // counted as well.
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            // A destroyed node is dropped together with everything under it. An inactive node
            // still counts, so an empty result means the effect is gone, not just hidden.
            if (n->isDestroyed()) continue;
            // Searching backwards from position 0 can only match at the start of the name:
            // "eaten_" finds "eaten_1_2" but not a name that holds it further in.
            if (n->name.rfind(prefix, 0) == 0) found.push_back(n);
            for (Node* c : n->children()) todo.push_back(c);
        }
        return found;
    }
    void touch(Vec2 a, Vec2 b) {
        // Both selections go straight to the map, without pixels or the input queue, and no frame
        // passes between or after them. What a test reads right after this call is the work of
        // Select alone.
        map->Select(a);
        map->Select(b);
    }
};

TEST_F(PlayFeel, RemovedPairPlaysOnDetachedWhileItsCellsAreEmpty) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    open();
    // Read before the touch: once the pair is removed its cells hold no tile to ask.
    const std::string picture = map->getKobbleClass(1, 1)->node().get<Sprite>()->picture;
    touch({1, 1}, {1, 2});
    stepSeconds(0.02);
    EXPECT_EQ(map->MAP[0][1][1], -1);
    EXPECT_EQ(map->MAP[0][1][2], -1);
    EXPECT_EQ(map->MAP_KOBBLES[0][1][1], nullptr);
    // 0.1 s after the touch both pictures still show, off the board's grid, fading.
    stepSeconds(0.08);
    std::vector<Node*> copies = sceneNodes("eaten_");
    ASSERT_EQ(copies.size(), 2u);
    for (Node* c : copies) {
        const Sprite* s = c->get<Sprite>();
        EXPECT_EQ(s->picture, picture);
        EXPECT_GT(s->colour.a, 0.3f);
        // The copy carries no Kobble, so it is only a picture. That is why the tile list below
        // counts two of the level's four tiles while both copies still show.
        EXPECT_EQ(c->getBehaviour<Kobble>(), nullptr);
        EXPECT_EQ(c->get<Animator>()->currentClip(), "Dissapear");
    }
    EXPECT_EQ(map->getListKobble(0).size(), 2u);
    // The bursts are still going; the pair's points rise.
    EXPECT_EQ(sceneNodes("ItemExplore").size(), 2u);
    std::vector<Node*> pops = sceneNodes("score_pop");
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->get<Text>()->text, "+10");
    // It rises from between the pair, over the tiles (on the interface canvas).
    EXPECT_NE(pops[0]->parent()->get<Canvas>(), nullptr);
    // The board and the interface canvas have their own coordinates, so both points are turned
    // into screen pixels before they are compared. The middle of the two cells is taken in board
    // space and then passed through the board's own scale and position.
    Vector3 mid = engine.camera().worldToScreenPoint(
        map->boardRoot->transformPoint((map->POS[1][1] + map->POS[1][2]) * 0.5f));
    Vector3 popAt = engine.canvasScaler().canvasToScreen(pops[0]->localPosition);
    EXPECT_NEAR(popAt.x, mid.x, 2.0f);
    // The points have been rising for about 0.1 s, so their height is only bounded, from 2 pixels
    // below the middle to 120 above it, while x must stay on the middle.
    EXPECT_GT(popAt.y, mid.y - 2.0f);
    EXPECT_LT(popAt.y, mid.y + 120.0f);
    stepSeconds(0.2);
    // 0.3 s after the touch the pictures are gone; the points and bursts may take up to 1.3 s.
    EXPECT_TRUE(sceneNodes("eaten_").empty());
    stepSeconds(1.0);
    EXPECT_TRUE(sceneNodes("score_pop").empty());
    EXPECT_TRUE(sceneNodes("ItemExplore").empty());
}

TEST_F(PlayFeel, ALockedTileOfAPairLeavesNoCopy) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}, {5, 5, 0}, {5, 8, 0}}));
    open();
    // The lock is set by hand on one tile of the pair. That tile keeps its value in the grid, and
    // only its partner at row 1, column 2 leaves a copy, whose name carries that cell.
    map->getKobbleClass(1, 1)->isLock = true;
    touch({1, 1}, {1, 2});
    stepSeconds(0.05);
    std::vector<Node*> copies = sceneNodes("eaten_");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->name, "eaten_1_2");
    EXPECT_EQ(map->MAP[0][1][1], 0);
}

TEST_F(PlayFeel, PointsRiseOnlyWhenThePairScores) {
    putLevel("Misson", 2, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    PlayModes::levelCurrent = 2;  // an older level than the newest unlocked one: no points
    store.setInt("unlock_level", 5);
    open();
    touch({1, 1}, {1, 2});
    stepSeconds(0.05);
    EXPECT_TRUE(sceneNodes("score_pop").empty());
    // The pair was still removed, so the missing points come from the scoring rule and not from a
    // refused touch.
    EXPECT_EQ(sceneNodes("eaten_").size(), 2u);
}

TEST_F(PlayFeel, RefusedPairsShakeAndLeaveNothingSelected) {
    // A wrong pair (two pictures) shakes; one picture without a line flashes its plates as well.
    struct Case {
        const char* name;
        Vec2 a, b;
        // Whether the plates are expected to be tinted during the shake.
        bool flash;
    };
    const Case cases[] = {
        {"different pictures", {1, 1}, {1, 2}, false},
        {"no line", {3, 3}, {6, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioOut audio;
        // The recorder lives for one pass of the loop while the engine holds its address, so it is
        // detached at the end of the pass, before it goes out of scope.
        engine.setAudio(&audio);
        // 3,3 and 6,7 are walled in by tiles of other pictures: no line of two bends reaches.
        putLevel("Misson", 1,
                 levelJson({{1, 1, 0},
                            {1, 2, 1},
                            {3, 3, 2},
                            {6, 7, 2},
                            {2, 3, 3},
                            {4, 3, 4},
                            {3, 2, 5},
                            {3, 4, 6},
                            {5, 7, 7},
                            {7, 7, 8},
                            {6, 6, 9},
                            {6, 8, 10},
                            {1, 5, 0},
                            {1, 8, 1}}));
        open();
        // Drops the sounds of opening the level, so the count below belongs to this touch alone.
        audio.clear();
        Kobble* first = map->getKobbleClass(c.a.R, c.a.C);
        Kobble* second = map->getKobbleClass(c.b.R, c.b.C);
        touch(c.a, c.b);
        // No frame has been stepped yet: the refusal lets go of both cells within the second
        // Select itself.
        EXPECT_FALSE(map->POS1.has_value());
        EXPECT_FALSE(map->POS2.has_value());
        EXPECT_EQ(audio.effectCount("sound_cant_move"), 1);
        EXPECT_EQ(map->mapState, MapState::playing);
        stepSeconds(0.08);
        for (Kobble* k : {first, second}) {
            // 0.08 s falls inside the shake, so the tilt must not be zero. After 0.38 s in all,
            // the checks below ask for exactly zero and exactly white, so that repeated refusals
            // cannot leave a tile slightly turned or tinted.
            EXPECT_NE(k->node().localRotation, 0.0f);
            const Colour plate = k->back->get<Sprite>()->colour;
            if (c.flash)
                EXPECT_LT(plate.g, 0.9f);
            else
                EXPECT_EQ(plate, Colour::white());
            EXPECT_EQ(k->selectPaticle, nullptr);
        }
        stepSeconds(0.3);
        for (Kobble* k : {first, second}) {
            EXPECT_EQ(k->node().localRotation, 0.0f);
            EXPECT_EQ(k->back->get<Sprite>()->colour, Colour::white());
        }
        // The board is untouched and takes the next touch at once.
        EXPECT_EQ(map->MAP[0][c.a.R][c.a.C], first->id);
        map->Select(c.a);
        EXPECT_TRUE(map->POS1.has_value());
        map->DeSelect();
        engine.setAudio(nullptr);
    }
}

TEST_F(PlayFeel, ReshuffleChangesTheGridAtOnceAndThePicturesGlide) {
    // The item's reshuffle, and the board's own when it is stuck (after its short wait).
    struct Case {
        const char* name;
        bool automatic;
    };
    for (const Case& c : {Case{"item", false}, Case{"automatic", true}}) {
        SCOPED_TRACE(c.name);
        putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 5, 1}, {3, 3, 0}, {3, 8, 1}, {5, 2, 2}, {5, 9, 2}}));
        open();
        std::vector<std::pair<Node*, Vector3>> before;
        // World positions are kept per node, because the same objects are followed to their new
        // cells after the shuffle.
        for (Kobble* k : map->getListKobble(0)) before.emplace_back(&k->node(), k->node().position());
        const IntGrid grid = map->MAP[0];
        if (c.automatic) {
            map->_numberResetMap = 3;
            map->startRoutine(map->StartResetMap());
            // Stops in the very frame in which the grid changes, after 30 frames at most. A fixed
            // wait could run into the glide, and the check that the pictures have not moved yet
            // would fail.
            for (int i = 0; i < 30 && map->MAP[0] == grid; ++i) step();
        } else {
            play->ItemRandomMap();
        }
        // The rules moved every tile now: each object stands on its new cell in the grid...
        ASSERT_NE(map->MAP[0], grid);
        int moved = 0;
        for (auto& [n, from] : before) {
            Kobble* k = n->getBehaviour<Kobble>();
            // The grid of objects, the grid of ids and the tile's own cell must agree at once,
            // though the picture lags behind.
            EXPECT_EQ(map->MAP_KOBBLES[0][k->POS.R][k->POS.C], n);
            EXPECT_EQ(map->MAP[0][k->POS.R][k->POS.C], k->id);
            // ...while its picture is still where it was, and glides there.
            EXPECT_LT(Vector3::distance(n->position(), from), 0.01f);
            // Counts tiles whose picture is more than 0.5 away from its new cell. A tile that drew
            // its old cell again would have nowhere to glide, so one mover is enough.
            if (Vector3::distance(map->POS[k->POS.R][k->POS.C], n->localPosition) > 0.5f) ++moved;
        }
        EXPECT_GT(moved, 0);
        stepSeconds(0.15);
        int halfway = 0;
        for (auto& [n, from] : before) {
            Kobble* k = n->getBehaviour<Kobble>();
            float left = Vector3::distance(map->POS[k->POS.R][k->POS.C], n->localPosition);
            // Away from both its start and its goal, so a picture that jumped or never left does
            // not count.
            if (left > 0.5f && Vector3::distance(n->position(), from) > 0.5f) ++halfway;
        }
        EXPECT_GT(halfway, 0);
        stepSeconds(0.25);
        for (auto& [n, from] : before) {
            Kobble* k = n->getBehaviour<Kobble>();
            EXPECT_LT(Vector3::distance(map->POS[k->POS.R][k->POS.C], n->localPosition), 0.01f);
        }
    }
}

TEST_F(PlayFeel, TheCountdownShowsItsTimeWarnsAndDropsItsStars) {
    // 70 s: the one-minute warning comes after 10 s; the last fifth starts at 14 s left.
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}, 70.0f));
    open();
    TimeBar* bar = play->timeBar;
    TimeBarLook* look = bar->node().getBehaviour<TimeBarLook>();
    ASSERT_NE(look, nullptr);
    const Text* clock = bar->node().find("txt_time_left")->get<Text>();
    const Image* fill = bar->node().find("fill")->get<Image>();
    step();
    EXPECT_EQ(clock->text, TimeBarLook::clockText(bar->currentTime));
    EXPECT_EQ(fill->picture, "bar_fill");
    EXPECT_FALSE(look->isPulsing());
    // The bar's own scale, taken before any warning, as the pulse must return to exactly this
    // value.
    const Vector3 rest = bar->node().localScale;

    // Under a minute: the warning pulses the bar for a moment, then it rests at its own scale.
    while (!bar->_isTrigger1MinSound) step();
    step(10);
    EXPECT_TRUE(look->isPulsing());
    EXPECT_NE(bar->node().localScale, rest);
    // Ten frames of the pulse have already passed, so a full pulse length from here ends after it.
    stepSeconds(TimeBarLook::kPulseSeconds);
    EXPECT_FALSE(look->isPulsing());
    EXPECT_EQ(bar->node().localScale, rest);
    EXPECT_EQ(fill->picture, "bar_fill");

    // The first star's limit passes: the mark goes at once, a copy of it falls and fades.
    stepSeconds(bar->timeStar1 - (bar->totalTime - bar->currentTime) - 0.1);
    // The time gone is the total minus what is left, and the step above stops 0.1 s short of the
    // star's limit. With a limit of 40 s and 11 s gone it would be 28.9 s. The next 0.2 s then
    // carry the clock just past the limit.
    EXPECT_TRUE(bar->starMark(1)->activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(bar->starMark(1)->activeSelf());
    ASSERT_EQ(sceneNodes("star_drop_1").size(), 1u);
    Node* drop = sceneNodes("star_drop_1")[0];
    stepSeconds(0.3);
    EXPECT_LT(drop->localPosition.y, bar->starMark(1)->localPosition.y);
    EXPECT_LT(drop->get<Image>()->colour.a, 1.0f);
    stepSeconds(0.5);
    EXPECT_TRUE(sceneNodes("star_drop_").empty());

    // The last fifth: the fill and the time turn red.
    while (bar->currentTime >= 14.0f) step();
    // One more frame lets the look follow the countdown after it fell below a fifth of 70 s. The
    // clock still reads 0:14 because a value just under 14 is rounded up.
    step();
    EXPECT_EQ(fill->picture, "bar_fill_warn");
    EXPECT_TRUE(look->isWarning());
    EXPECT_EQ(clock->text, "0:14");
}

TEST(TimeBarLookText, MinutesAndSecondsRoundedUp) {
    // The seconds are rounded up before they are split into minutes: 59.2 becomes 60 and reads
    // 1:00, while 59.0 stays 0:59. So 0:00 appears only when no time is left, and a negative time
    // reads the same.
    const std::pair<float, const char*> cases[] = {
        {100.0f, "1:40"}, {59.2f, "1:00"}, {59.0f, "0:59"}, {9.5f, "0:10"},
        {0.2f, "0:01"},   {0.0f, "0:00"},  {-1.0f, "0:00"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(TimeBarLook::clockText(seconds), text) << seconds;
}

TEST_F(PlayFeel, ResultStarsLightOneByOneWithAChimeAndTheOthersStayGrey) {
    for (int earned = 0; earned <= 3; ++earned) {
        SCOPED_TRACE(earned);
        RecordingAudioOut audio;
        engine.setAudio(&audio);
        putLevel("Misson", 1, onePairLevel());
        open();
        // Stars earned: 3 by default; hand the countdown its limits passed to earn fewer.
        play->timeBar->numStar = earned;
        // Limits of 1e6 s lie far beyond the time played, so no limit passes during the test and
        // the star count set above stays as it is.
        play->timeBar->timeStar1 = play->timeBar->timeStar2 = play->timeBar->timeStar3 = 1e6f;
        touch({1, 1}, {1, 2});
        stepSeconds(0.05);
        ASSERT_TRUE(shown("ResultBar"));
        StarLighting* lighting = panel("ResultBar")->find("starBar")->getBehaviour<StarLighting>();
        ASSERT_NE(lighting, nullptr);
        EXPECT_EQ(lighting->earned(), earned);
        // Writes the three stars as text, left to right: two lit stars read "**.". One comparison
        // then checks both how many are lit and which ones.
        auto pictures = [&] {
            std::string s;
            for (int k = 1; k <= 3; ++k)
                s += panel("ResultBar")->find("starBar/Star" + std::to_string(k))->get<Image>()->picture ==
                             StarLighting::kLitPicture
                         ? '*'
                         : '.';
            return s;
        };
        EXPECT_EQ(pictures(), "...");
        for (int k = 1; k <= earned; ++k) {
            // Each pass waits for just one more star, so a star that comes early, late or together
            // with another breaks the comparison. With no stars earned the loop is skipped and
            // only the long wait below is checked.
            stepSeconds(k == 1 ? StarLighting::kFirstDelay : StarLighting::kBetween);
            EXPECT_EQ(pictures(), std::string(k, '*') + std::string(3 - k, '.'));
            EXPECT_EQ(audio.effectCount(StarLighting::kChimeClip), k);
        }
        stepSeconds(2.0);
        EXPECT_EQ(pictures(), std::string(earned, '*') + std::string(3 - earned, '.'));
        EXPECT_EQ(audio.effectCount(StarLighting::kChimeClip), earned);
        EXPECT_EQ(sceneNodes("celebration").empty(), true);  // gone again after its short show
        engine.setAudio(nullptr);
    }
}

TEST_F(PlayFeel, TheTimeBonusRisesBesideTheResultScore) {
    putLevel("Misson", 1, onePairLevel());
    open();
    // Read before the touch with no frame in between, so the clock stands where it does when the
    // pair is taken.
    const int bonus = play->logicLevelPlay->getScoreBonus();
    ASSERT_GT(bonus, 0);
    touch({1, 1}, {1, 2});
    stepSeconds(0.05);
    std::vector<std::string> texts;
    for (Node* n : sceneNodes("score_pop")) texts.push_back(n->get<Text>()->text);
    // The nodes come in tree order, so the texts are sorted before they are compared. They sort as
    // text, where "+10" comes before both "+95" and "+100".
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+" + std::to_string(bonus)}));
}

TEST_F(PlayFeel, ThreeStarsEndInACelebration) {
    putLevel("Misson", 1, onePairLevel());
    open();
    touch({1, 1}, {1, 2});
    // The third star lights after the first delay and two gaps; the 0.05 s on either side cover
    // the removal and the start of the celebration.
    stepSeconds(0.05 + StarLighting::kFirstDelay + 2 * StarLighting::kBetween + 0.05);
    EXPECT_EQ(sceneNodes("celebration").size(), 3u);
}

TEST_F(PlayFeel, SelectionTintsThePlateAndLeavesTheCreatureAlone) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    open();
    map->Select({1, 1});
    Kobble* k = map->getKobbleClass(1, 1);
    // The tile's own sprite is the creature and its back is the plate, so only the back may change
    // colour.
    EXPECT_EQ(k->node().get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(k->back->get<Sprite>()->colour, Kobble::kSelectedPlate);
    ASSERT_NE(k->selectPaticle, nullptr);
}

TEST_F(PlayFeel, TheArmedWandLooksArmedUntilItsPairIsRemoved) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 5, 0}, {3, 3, 1}, {3, 6, 1}, {5, 5, 2}, {5, 8, 2}}));
    open();
    Node* wand = play->btn_MagicWand;
    WandArmedLook* look = wand->getBehaviour<WandArmedLook>();
    ASSERT_NE(look, nullptr);
    Node* glow = wand->find("armed_glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    // Taken before arming, to show that the wand shrinks while armed and returns to exactly this
    // scale afterwards.
    const Vector3 idle = wand->localScale;
    play->ItemMagicWandMap();
    step();
    EXPECT_TRUE(look->isShowingArmed());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_LT(wand->localScale.x, idle.x);
    // A touch on another kind moves the highlight; the wand stays armed.
    map->Select({3, 3});
    map->Select({5, 5});
    step();
    EXPECT_TRUE(glow->activeSelf());
    map->Select({5, 8});
    // The second tile of the same kind completes the pair, which uses up the wand: its flag, its
    // glow and its scale must all go back.
    stepSeconds(0.5);
    EXPECT_FALSE(map->isMagicWandMap);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_EQ(wand->localScale, idle);
}

TEST_F(PlayFeel, TheGuidanceRingBreathes) {
    // A stored flag of 0 brings up the guidance in mission play, so it must be set before the
    // level opens.
    store.setInt("str_tutorial_mission", 0);
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    open();
    Node* ring = map->tutorialObj->find("ring");
    ASSERT_NE(ring, nullptr);
    // The range over 60 frames is measured instead of the scale at one moment, so the check does
    // not depend on where in its cycle the ring starts.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        step();
        low = std::min(low, ring->localScale.x);
        high = std::max(high, ring->localScale.x);
    }
    EXPECT_GT(high - low, 0.05f);
}

TEST_F(PlayFeel, TheCounterSaysWhatItCountsAndBadgesStayOffTheIcons) {
    const std::pair<int, const char*> modes[] = {{0, "icon_autoshuffle"}, {1, "icon_heart"}};
    for (auto [mode, icon] : modes) {
        SCOPED_TRACE(mode);
        PlayModes::modePlay = static_cast<PlayMode>(mode);
        putLevel(mode == 0 ? "Misson" : "Classic", 1,
                 levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
        open();
        const Image* counterIcon = panel("TopBar/AutoResetMap/icon")->get<Image>();
        EXPECT_EQ(counterIcon->picture, icon);
        for (const char* name : {"btn_hint", "btn_random", "btn_MagicWand"}) {
            Node* b = panel((std::string("objBottom/") + name).c_str());
            ASSERT_NE(b, nullptr) << name;
            const Image* i = b->find("icon")->get<Image>();
            Node* badge = b->find("badge");
            // The badge is treated as a circle with half its width as the radius.
            float r = badge->get<Image>()->size.x / 2;
            // The nearest point of the icon's square to the badge's centre lies outside the badge.
            float hx = i->size.x / 2, hy = i->size.y / 2;
            Vector3 c = badge->localPosition;
            // The icon is taken as centred on the button, so the distance along an axis is what
            // the badge's centre exceeds the half size by, or 0 within it. With half sizes of 30
            // and a badge at (40, 40), both are 10 and the distance is about 14.1: a radius of 14
            // passes, 15 does not.
            float dx = std::max(0.0f, std::fabs(c.x) - hx), dy = std::max(0.0f, std::fabs(c.y) - hy);
            EXPECT_GE(std::sqrt(dx * dx + dy * dy), r) << name;
        }
    }
}

}  // namespace
}  // namespace play_test
