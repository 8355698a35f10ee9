// The pager: which page a drag settles on, the glide, the start page, indicators and page buttons.
#include "screens/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level_lists_fixture.h"
#include "platform/ui_builder.h"
#include "screens/level_scroll_rect.h"

namespace levels_test {
namespace {

constexpr float kPage = 640.0f;  // one page of the small pager below

// Five empty pages in a 640-unit view at the canvas centre, with indicator dots and page buttons.
class PagerTest : public LevelListsFixture {
  protected:
    enum class Axis { Horizontal, Vertical, Both };
    void build(int pages = 5, bool withIcons = true, Axis axis = Axis::Horizontal) {
        UiBuilder ui{engine};
        Node* canvas = ui.node("Canvas", nullptr, {});
        canvas->add<Canvas>();
        Node* view = ui.node("View", canvas, {});
        scroll = view->addBehaviour<ScrollRect>();
        scroll->viewSize = {kPage, 400.0f, 0.0f};
        scroll->inertia = false;
        scroll->horizontal = axis != Axis::Vertical;
        scroll->vertical = axis != Axis::Horizontal;
        content = ui.node("Content", view, {});
        scroll->content = content;
        for (int k = 0; k < pages; ++k) ui.node("Page", content, {});
        snap = view->addBehaviour<ScrollSnapRect>();
        snap->startingPage = 2;
        snap->unselectedPage = "dot";
        snap->selectedPage = "dot_lit";
        if (withIcons) {
            icons = ui.node("Icons", canvas, {0.0f, -300.0f, 0.0f});
            for (int k = 0; k < pages; ++k) ui.image("Icon", icons, "dot", {}, {10.0f, 10.0f, 0.0f});
            snap->pageSelectionIcons = icons;
        }
        snap->nextButton =
            ui.button("Next", canvas, ">", {600.0f, 0.0f, 0.0f}, nullptr, {60.0f, 60.0f, 0.0f});
        step();
    }

    // Throws the pager away so the next case builds a fresh one.
    void reset() {
        engine.destroy(engine.sceneRoot().find("Canvas"));
        step();
    }
    float contentX() const { return content->localPosition.x; }
    float pageX(int page) const { return snap->pagePositions()[page].x; }
    // Runs the glide out; false when it is still going after `limit` frames.
    bool settle(int limit = 200) {
        for (int i = 0; i < limit && snap->isGliding(); ++i) step();
        return !snap->isGliding();
    }
    // Starts on `page` (by the unlock level's rule, 30 levels a page).
    void buildOnPage(int page) {
        store.setInt("unlock_level", page * 30 + 1);
        build();
        ASSERT_EQ(snap->currentPage(), page);
    }
    std::string iconPicture(int k) const { return icons->child(k)->get<Image>()->picture; }

    ScrollRect* scroll = nullptr;
    ScrollSnapRect* snap = nullptr;
    Node* content = nullptr;
    Node* icons = nullptr;
};

TEST_F(PagerTest, OpensOnThePageOfTheNewestUnlockedLevel) {
    struct Case {
        int unlock;  // 0: absent
        int page;
    };
    const Case cases[] = {{0, 0},   {1, 0},   {30, 0},  {31, 1},  {60, 1}, {61, 2},
                          {120, 3}, {121, 4}, {150, 4}, {151, 2}, {900, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlock_level " + std::to_string(c.unlock));
        store.deleteAll();
        if (c.unlock) store.setInt("unlock_level", c.unlock);
        reset();
        build();
        EXPECT_EQ(snap->currentPage(), c.page);
        EXPECT_FLOAT_EQ(contentX(), pageX(c.page));
        EXPECT_FALSE(snap->isGliding());
    }
}

TEST_F(PagerTest, PagesSitSideBySideOnWholeUnits) {
    build();
    // Page k at 320 - 1600 + 640 k inside the content; showing it puts the content at minus that.
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(content->child(k)->localPosition.x, 320.0f - 1600.0f + k * kPage);
        EXPECT_FLOAT_EQ(pageX(k), -(320.0f - 1600.0f + k * kPage));
    }
    EXPECT_FLOAT_EQ(scroll->contentSize.x, 5 * kPage);
    EXPECT_TRUE(sawLog("_scrollRectRect640"));
}

TEST_F(PagerTest, DragEndsOnTheRightPage) {
    // Dragging left (negative dx) pulls the next page in. Times are whole frames of 1/60 s.
    struct Case {
        const char* name;
        int startPage;
        float dx;
        int frames;
        int page;
    };
    const Case cases[] = {
        {"slow swipe left turns one page", 2, -150, 30, 3},
        {"slow swipe right turns one page back", 2, 150, 30, 1},
        {"quick flick settles on the nearest page", 2, -150, 12, 2},
        {"just too quick (0.283 s)", 2, -150, 17, 2},
        {"just slow enough (0.317 s)", 2, -150, 19, 3},
        {"exactly the distance threshold is not enough", 2, -100, 30, 2},
        {"one unit past the distance threshold", 2, -101, 30, 3},
        {"a whole page or more settles on the nearest page", 1, -1400, 30, 3},
        {"quick drag past half a page settles on the neighbour", 1, -400, 6, 2},
        {"slow drag past half a page still turns only one", 1, -600, 30, 2},
        {"first page: swiping back stays on the first page", 0, 150, 30, 0},
        {"last page: swiping on stays on the last page", 4, -150, 30, 4},
        {"last page: dragged far beyond settles on the last page", 4, -900, 30, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        buildOnPage(c.startPage);
        drag(pixelAtCanvas(0, 0), {c.dx, 0.0f, 0.0f}, c.frames);
        EXPECT_EQ(snap->currentPage(), c.page);
        ASSERT_TRUE(settle());
        EXPECT_FLOAT_EQ(contentX(), pageX(c.page));
    }
}

TEST_F(PagerTest, VerticalPagerTurnsOnSwipesUp) {
    // Page 0 on top; pushing the content up brings the page below it.
    struct Case {
        const char* name;
        float dy;
        int frames;
        int page;
    };
    const Case cases[] = {
        {"slow swipe up", 150, 30, 2}, {"slow swipe down", -150, 30, 0}, {"quick flick", 150, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        store.setInt("unlock_level", 31);
        build(5, true, Axis::Vertical);
        EXPECT_FLOAT_EQ(content->child(0)->localPosition.y, 1000.0f - 200.0f);
        drag(pixelAtCanvas(0, 0), {0.0f, c.dy, 0.0f}, c.frames);
        EXPECT_EQ(snap->currentPage(), c.page);
        ASSERT_TRUE(settle());
        EXPECT_FLOAT_EQ(content->localPosition.y, snap->pagePositions()[c.page].y);
        EXPECT_FLOAT_EQ(content->localPosition.x, 0.0f);
    }
}

TEST_F(PagerTest, ContentFollowsTheFingerOnlyAlongThePagesAxis) {
    buildOnPage(1);
    engine.input().queueTouch(TouchPhase::Began, 640, 360);
    step();
    engine.input().queueTouch(TouchPhase::Moved, 600, 330);
    step();
    EXPECT_FLOAT_EQ(contentX(), pageX(1) - 40.0f);
    EXPECT_FLOAT_EQ(content->localPosition.y, 0.0f);
    // A move under the threshold never started a drag: the content did not move.
    engine.input().queueTouch(TouchPhase::Ended, 600, 330);
    step();
    ASSERT_TRUE(settle());
    engine.input().queueTouch(TouchPhase::Began, 640, 360);
    step();
    const float before = contentX();
    engine.input().queueTouch(TouchPhase::Moved, 634, 360);
    step();
    EXPECT_FLOAT_EQ(contentX(), before);
}

TEST_F(PagerTest, GlideCoversATenthOfTheWayEachFrameAndLandsExactly) {
    buildOnPage(0);
    snap->NextScreen();
    float remaining = std::abs(pageX(1) - contentX());
    ASSERT_FLOAT_EQ(remaining, kPage);
    int frames = 0;
    while (snap->isGliding() && frames < 200) {
        step();
        ++frames;
        float now = std::abs(pageX(1) - contentX());
        if (snap->isGliding()) {
            EXPECT_NEAR(now, remaining * 0.9f, 1e-3f);
        }
        remaining = now;
    }
    EXPECT_FALSE(snap->isGliding());
    EXPECT_EQ(contentX(), pageX(1));  // placed exactly once closer than half a unit
    EXPECT_EQ(scroll->velocity, Vector3::zero());
    // 640 * 0.9^n below 0.5 takes 68 frames; the glide does not depend on the frame time.
    EXPECT_EQ(frames, 68);
}

TEST_F(PagerTest, OnlyTheCurrentPageIsShown) {
    buildOnPage(1);
    auto shown = [this] {
        std::string s;
        for (int k = 0; k < 5; ++k) s += content->child(k)->localScale.x == 1.0f ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "01000");
    snap->NextScreen();
    step();
    EXPECT_EQ(shown(), "00100");
    settle();
    snap->MoveDownButton(4);
    EXPECT_EQ(shown(), "00001");
}

TEST_F(PagerTest, PageButtonsAndJumpsKeepToThePages) {
    buildOnPage(4);
    snap->NextScreen();
    EXPECT_EQ(snap->currentPage(), 4);
    settle();
    EXPECT_FLOAT_EQ(contentX(), pageX(4));

    // The wired next button.
    snap->MoveDownButton(0);
    tap(engine.find("Canvas/Next"));
    EXPECT_EQ(snap->currentPage(), 1);
    EXPECT_TRUE(snap->isGliding());

    // A jump is refused while a glide runs, and is immediate otherwise.
    snap->MoveDownButton(3);
    EXPECT_EQ(snap->currentPage(), 1);
    settle();
    snap->MoveDownButton(3);
    EXPECT_EQ(snap->currentPage(), 3);
    EXPECT_FLOAT_EQ(contentX(), pageX(3));
    EXPECT_FALSE(snap->isGliding());
    snap->MoveDownButton(9);
    EXPECT_EQ(snap->currentPage(), 4);
    snap->PreviousScreen();
    snap->PreviousScreen();
    EXPECT_EQ(snap->currentPage(), 2);
}

TEST_F(PagerTest, IndicatorFollowsTheNearestPage) {
    buildOnPage(1);
    EXPECT_TRUE(snap->showsPageSelection());
    EXPECT_EQ(iconPicture(1), "dot_lit");
    EXPECT_EQ(icons->child(1)->get<Image>()->size, snap->selectedPageSize);
    // Halfway through a drag towards page 2 the dot moves once the content is nearer to it.
    engine.input().queueTouch(TouchPhase::Began, 640, 360);
    step();
    engine.input().queueTouch(TouchPhase::Moved, 300, 360);
    step();
    engine.input().queueTouch(TouchPhase::Moved, 299, 360);
    step();
    EXPECT_EQ(iconPicture(2), "dot_lit");
    EXPECT_EQ(iconPicture(1), "dot");
    EXPECT_EQ(icons->child(1)->get<Image>()->size, snap->unselectedPageSize);
    EXPECT_EQ(snap->highlightedPage(), 2);
}

TEST_F(PagerTest, MisconfiguredPagerStillPagesSideways) {
    struct Case {
        const char* name;
        int pages;
        bool icons;
        bool both;
        const char* log;
    };
    const Case cases[] = {
        {"icons missing", 5, false, false, "Different count of pages and selection icons"},
        {"both directions", 5, true, true, "Confusing setting of horizontal/vertical direction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        reset();
        store.setInt("unlock_level", 31);
        build(c.pages, c.icons, c.both ? Axis::Both : Axis::Horizontal);
        EXPECT_TRUE(sawLog(c.log));
        EXPECT_EQ(snap->showsPageSelection(), c.icons);
        drag(pixelAtCanvas(0, 0), {-150.0f, 0.0f, 0.0f}, 30);
        EXPECT_EQ(snap->currentPage(), 2);
    }
}

}  // namespace
}  // namespace levels_test
