// The mission list's pager: a scroll view whose content is a row (or column) of pages that snaps to one.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Node;
class ScrollRect;
struct Image;

// Goes on the node of a ScrollRect; the content's children are the pages, in order. Every page but
// the current one is shrunk to nothing, so a swipe shows the next page only once it is chosen.
class ScrollSnapRect : public Behaviour {
  public:
    // Shown first when "unlock_level" is past the last page.
    int startingPage = 0;
    // A drag that lasts longer than this (seconds) ...
    float fastSwipeThresholdTime = 0.3f;
    // ... and travels farther than this (but less than a page) turns exactly one page.
    int fastSwipeThresholdDistance = 100;
    Node* prevButton = nullptr;  // optional; carry a Button
    Node* nextButton = nullptr;
    // Page indicator pictures and their drawn sizes; icons are driven only when both are named.
    std::string unselectedPage;
    std::string selectedPage;
    Vector3 unselectedPageSize{20.0f, 20.0f, 0.0f};
    Vector3 selectedPageSize{30.0f, 30.0f, 0.0f};
    Node* pageSelectionIcons = nullptr;  // one child with an Image per page

    // The scroll view on this node; found there at start when left null.
    ScrollRect* scrollRect = nullptr;

    void start() override;
    void update() override;

    void NextScreen();
    void PreviousScreen();
    // Jumps straight to the page (no glide) unless a glide is running.
    void MoveDownButton(int page);

    // Drag events, wired to the scroll view at start.
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();

    int currentPage() const { return _currentPage; }
    int pageCount() const { return _pageCount; }
    bool isGliding() const { return _lerp; }
    bool showsPageSelection() const { return _showPageSelection; }
    int highlightedPage() const { return _previousPageSelectionIndex; }
    const std::vector<Vector3>& pagePositions() const { return _pagePositions; }

  private:
    Node* container() const;
    void SetPage(int page);
    void LerpToPage(int page);
    int GetNearestPage() const;
    void SetPageSelection(int page);
    void ShowCurrentPageOnly();

    int _fastSwipeThresholdMaxLimit = 0;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    Vector3 _lerpTo;
    std::vector<Vector3> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0.0;
    Vector3 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<Image*> _pageSelectionImages;
};
