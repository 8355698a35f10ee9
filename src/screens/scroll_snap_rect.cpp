// Paging for the mission list: pages laid side by side, slow deliberate swipes turn one page, anything
// else settles on the nearest page, and a glide covers a tenth of the way each frame.
#include "screens/scroll_snap_rect.h"

#include <algorithm>

#include "persistence/custom_debug.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "screens/level_scroll_rect.h"

// Turns a scrolling content node into pages. start() lays the pages out and stores in
// _pagePositions where the content must stand to show each one; the rest works from that table.
// Buttons and finished drags choose a page through LerpToPage(), and update() glides the content
// there, while SetPage() jumps. _currentPage is the chosen page, so during a glide it is already
// the target.
Node* ScrollSnapRect::container() const {
    return scrollRect ? scrollRect->content : nullptr;
}

void ScrollSnapRect::start() {
    if (!scrollRect) scrollRect = node().getBehaviour<ScrollRect>();
    Node* content = container();
    if (!scrollRect || !content) return;
    _pageCount = static_cast<int>(content->childCount());

    if (scrollRect->horizontal && !scrollRect->vertical) {
        _horizontal = true;
    } else if (!scrollRect->horizontal && scrollRect->vertical) {
        _horizontal = false;
    } else {
        CustomDebug::Log("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }
    _lerp = false;

    // The page of the next level to play, 30 levels a page.
    const int unlock = Save::getUnlockLevel();
    // Level 30 is still on page 0 and level 31 opens page 1. Past 150 startingPage decides, and
    // SetPage() clamps the result to the pages that exist.
    int page = unlock <= 30    ? 0
               : unlock <= 60  ? 1
               : unlock <= 90  ? 2
               : unlock <= 120 ? 3
               : unlock <= 150 ? 4
                               : startingPage;

    // Whole units, so every page sits on the same grid however the view was sized.
    const int n = _pageCount;
    _pagePositions.clear();
    if (_horizontal) {
        // The view size is read once here, so it must be final before start() runs; the stored
        // positions do not follow a later change.
        const int w = static_cast<int>(scrollRect->viewSize.x);
        _fastSwipeThresholdMaxLimit = w;
        scrollRect->contentSize = Vector3(static_cast<float>(n * w), 0.0f);
        content->localPosition = Vector3(static_cast<float>(n * w / 2), 0.0f);
        CustomDebug::Log("_scrollRectRect" + std::to_string(w));
        for (int k = 0; k < n; ++k) {
            // With w = 800 and three pages, x is -800, 0 and 800. The content has to move the
            // opposite way to show a page, so the stored positions are 800, 0 and -800.
            const float x = static_cast<float>(w / 2 - n * w / 2 + k * w);
            content->child(k)->localPosition = Vector3(x, 0.0f);
            _pagePositions.push_back(-Vector3(x, 0.0f));
        }
    } else {
        const int h = static_cast<int>(scrollRect->viewSize.y);
        _fastSwipeThresholdMaxLimit = h;
        scrollRect->contentSize = Vector3(0.0f, static_cast<float>(n * h));
        content->localPosition = Vector3(0.0f, static_cast<float>(n * h / 2));
        for (int k = 0; k < n; ++k) {
            // Pages run downwards: with h = 600 and three pages, y is 600, 0 and -600, and the
            // content positions are -600, 0 and 600.
            const float y = static_cast<float>(n * h / 2 - h / 2 - k * h);
            content->child(k)->localPosition = Vector3(0.0f, y);
            _pagePositions.push_back(-Vector3(0.0f, y));
        }
    }
    SetPage(page);

    _showPageSelection = false;
    _pageSelectionImages.clear();
    if (!unselectedPage.empty() && !selectedPage.empty()) {
        if (pageSelectionIcons && static_cast<int>(pageSelectionIcons->childCount()) == _pageCount) {
            _showPageSelection = true;
            // No page has index -1, so the first SetPageSelection() is not skipped as a repeat and
            // finds no earlier icon to reset.
            _previousPageSelectionIndex = -1;
            for (int i = 0; i < _pageCount; ++i) {
                Image* image = pageSelectionIcons->child(i)->get<Image>();
                if (!image)
                    CustomDebug::Log("Page selection icon at position " + std::to_string(i) +
                                     " is missing Image component");
                // A missing picture is stored as null too, which keeps the icon indexes equal to
                // the page indexes.
                _pageSelectionImages.push_back(image);
            }
        } else {
            CustomDebug::Log("Different count of pages and selection icons - will not show page selection");
        }
    }
    SetPageSelection(_currentPage);
    ShowCurrentPageOnly();

    if (nextButton) {
        if (Button* b = nextButton->get<Button>()) b->addListener([this] { NextScreen(); });
    }
    if (prevButton) {
        if (Button* b = prevButton->get<Button>()) b->addListener([this] { PreviousScreen(); });
    }
    scrollRect->onBeginDrag.push_back([this] { OnBeginDrag(); });
    scrollRect->onDrag.push_back([this] { OnDrag(); });
    scrollRect->onEndDrag.push_back([this] { OnEndDrag(); });
}

void ScrollSnapRect::update() {
    Node* content = container();
    if (!_lerp || !content) return;
    // A fixed share of the way each frame, whatever the frame time: quick at first, soft at the end.
    content->localPosition = Vector3::lerp(content->localPosition, _lerpTo, 0.1f);
    // Moving a tenth of the rest each frame would not land exactly, so the glide snaps once it is
    // under half a unit away (0.25 is the square). Clearing the velocity keeps leftover scrolling
    // from pushing the page off its place.
    if ((content->localPosition - _lerpTo).sqrMagnitude() < 0.25f) {
        content->localPosition = _lerpTo;
        _lerp = false;
        scrollRect->velocity = Vector3::zero();
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
    ShowCurrentPageOnly();
}

void ScrollSnapRect::SetPage(int page) {
    if (_pageCount <= 0) return;
    page = std::clamp(page, 0, _pageCount - 1);
    container()->localPosition = _pagePositions[page];
    _currentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
    if (_pageCount <= 0) return;
    page = std::clamp(page, 0, _pageCount - 1);
    // Set before the glide begins, so a second tap on Next during a glide counts on from the
    // target. At either end the clamp makes it glide to the same page.
    _currentPage = page;
    _lerpTo = _pagePositions[page];
    _lerp = true;
}

int ScrollSnapRect::GetNearestPage() const {
    Node* content = container();
    if (!content || _pagePositions.empty()) return _currentPage;
    const Vector3 at = content->localPosition;
    int nearest = _currentPage;
    float best = 0.0f;
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
        float d = (_pagePositions[i] - at).sqrMagnitude();
        // Strictly less, so a tie keeps the lower page. With positions 800, 0 and -800 and the
        // content at 300, the squares 250000, 90000 and 1210000 pick page 1.
        if (i == 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnapRect::SetPageSelection(int page) {
    if (!_showPageSelection || page == _previousPageSelectionIndex) return;
    auto imageAt = [this](int i) -> Image* {
        return i >= 0 && i < static_cast<int>(_pageSelectionImages.size()) ? _pageSelectionImages[i]
                                                                           : nullptr;
    };
    if (Image* previous = imageAt(_previousPageSelectionIndex)) {
        previous->picture = unselectedPage;
        previous->size = unselectedPageSize;
    }
    if (Image* next = imageAt(page)) {
        next->picture = selectedPage;
        next->size = selectedPageSize;
    }
    _previousPageSelectionIndex = page;
}

void ScrollSnapRect::ShowCurrentPageOnly() {
    Node* content = container();
    if (!content) return;
    // Bounded by the icon list: when that list is empty, no page is scaled and all keep their
    // size.
    for (std::size_t j = 0; j < _pageSelectionImages.size() && j < content->childCount(); ++j) {
        content->child(j)->localScale =
            static_cast<int>(j) == _currentPage ? Vector3::one() : Vector3(0.0f, 0.0f, 0.0f);
    }
}

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
}

void ScrollSnapRect::MoveDownButton(int page) {
    // A jump during a glide would be overwritten by the next update(), so it is ignored.
    if (_lerp) return;
    SetPage(page);
    SetPageSelection(_currentPage);
    ShowCurrentPageOnly();
}

void ScrollSnapRect::OnBeginDrag() {
    _dragging = false;
    // Stops the glide, or update() would pull the content against the finger.
    _lerp = false;
}

void ScrollSnapRect::OnDrag() {
    if (!_dragging) {
        _dragging = true;
        // Time and start position are taken at the first movement, not at the touch, so a finger
        // resting before it moves does not lengthen the swipe.
        _timeStamp = engine().realtimeSinceStartup();
        if (Node* content = container()) _startPosition = content->localPosition;
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag() {
    Node* content = container();
    if (!content) return;
    const Vector3 at = content->localPosition;
    // Positive means forward on both axes: content dragged from x = 0 to -120 gives 120, and so
    // does content dragged from y = 0 up to 120.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const double lasted = engine().realtimeSinceStartup() - _timeStamp;
    const float distance = d < 0.0f ? -d : d;
    // A slow, deliberate swipe shorter than a page turns exactly one page; anything else settles.
    if (lasted > fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        LerpToPage(d > 0.0f ? _currentPage + 1 : _currentPage - 1);
    } else {
        LerpToPage(GetNearestPage());
    }
    _dragging = false;
}
