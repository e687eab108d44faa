#pragma once

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/scene/component.h"

namespace sb {

class UiRect;

/// Base of what a canvas draws (images, labels): a colour, whether it catches the pointer, and
/// the UI rectangle it fills. A graphic gets a UI rectangle when it is made, if its object has none.
/// A disabled graphic neither draws nor catches the pointer.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Catches the pointer: a press on it goes to its element and nothing beneath it.
    bool raycastTarget = true;

    /// The colour as drawn: its alpha times the opacity of every group on it and its ancestors.
    Color EffectiveColor() const;
    /// The rectangle it fills, in screen pixels (empty without a UI rectangle).
    Rect ScreenRect() const;
    UiRect* Rectangle() const;

    void OnCreate() override;
};

}  // namespace sb
