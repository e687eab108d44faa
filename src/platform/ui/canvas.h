#pragma once

#include <cstdint>

#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

class UiRect;

/// The root of a user interface drawn over the screen. The canvas scales its reference size to the
/// screen: the scale factor blends the width ratio and the height ratio in log space by the match
/// value (0 follows the width, 1 the height), and its own rectangle covers the screen, so its size
/// in canvas units is the screen size divided by the scale factor. The UI draws in screen space,
/// without a camera. A canvas under another canvas is laid out like any UI rectangle.
/// The canvas gets a UI rectangle when it is made, if its object has none.
class Canvas : public ComponentOf<Canvas> {
public:
    /// Root canvases draw by sort order (higher on top), then in the order they were first enabled.
    int sortOrder = 0;

    Vec2 ReferenceSize() const { return referenceSize_; }
    /// Both sides must be above 0; other sizes are refused with a log line.
    void SetReferenceSize(Vec2 size);
    float MatchWidthOrHeight() const { return match_; }
    /// Clamped to 0..1; a value that is no number is refused with a log line.
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit of a root canvas, for the screen size now (a nested canvas lays
    /// out in its root's units and scale).
    float ScaleFactor() const;
    /// The canvas's size in its units: its rectangle's size delta.
    Vec2 Size() const;
    /// No canvas above it: it covers the screen.
    bool IsRootCanvas() const;
    /// A screen pixel (origin at the bottom left) in canvas units from the canvas's centre: the
    /// viewport point less one half, times the canvas rectangle's size delta.
    Vec2 ScreenToCanvasPosition(Vec2 pixel) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    /// Puts a root canvas's transform at the screen centre with the scale factor as its scale.
    void PlaceOnScreen();

    Vec2 referenceSize_{1080, 1920};
    float match_ = 0.5f;
    // Order of first enabling, for ties in sort order; a spawned copy gets its own.
    struct Serial {
        uint64_t value = 0;
        Serial() = default;
        Serial(const Serial&) {}
        Serial& operator=(const Serial&) { return *this; }
    };
    Serial serial_;
};

}  // namespace sb
