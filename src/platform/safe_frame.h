// The window's safe area seen from the interface canvas: where bars and buttons may sit, and how
// many canvas units make one dp at the display's scale.
#pragma once

#include <algorithm>

#include "platform/canvas_scaler.h"
#include "platform/screen.h"

struct SafeFrame {
    // Canvas units, origin at the canvas centre, (x, y) its bottom-left corner.
    Rect area;
    float unitsPerDp = 1.0f;

    static SafeFrame of(const Screen& screen) {
        CanvasScaler canvas(screen);
        Rect safe = screen.safeArea;
        if (safe.width <= 0.0f || safe.height <= 0.0f)
            safe = {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
        Vector3 low = canvas.screenToCanvas(Vector3(safe.x, safe.y, 0.0f));
        SafeFrame f;
        f.area = {low.x, low.y, safe.width / canvas.scale(), safe.height / canvas.scale()};
        f.unitsPerDp = std::max(0.01f, screen.scale) / canvas.scale();
        return f;
    }

    float left() const { return area.x; }
    float right() const { return area.x + area.width; }
    float bottom() const { return area.y; }
    float top() const { return area.y + area.height; }
    float centreX() const { return area.x + area.width / 2.0f; }
    float centreY() const { return area.y + area.height / 2.0f; }
};
