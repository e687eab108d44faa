#pragma once

#include "platform/core/vec.h"

namespace sb {

/// What a pointer notice says: where the pointer is, in pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
};

/// A component that also derives from this hears the primary pointer go down on its object's UI
/// element (or a child element without a handler of its own) and come up again. The UI system finds
/// it on the pressed object; only enabled components on active objects hear it.
class PointerHandler {
public:
    /// The pointer went down on the element.
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The pointer that went down on the element came up, wherever it is now.
    virtual void OnPointerUp(const PointerEvent&) {}

    virtual ~PointerHandler() = default;
};

}  // namespace sb
