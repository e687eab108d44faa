#pragma once

// What part a component plays in the UI, found without a dynamic_cast on every visit: the layout
// and hit walks ask this of every component of every UI object, every frame. Engine-internal.

#include <cstdint>

namespace sb {

class Canvas;
class Component;
class SceneObject;
class UiRect;

enum UiKind : uint8_t {
    kUiNone = 0,
    kUiRect = 1,
    kUiCanvas = 2,
    kUiGroup = 4,
    kUiGraphic = 8,
    kUiButton = 16,
    kUiPointerHandler = 32,
};

/// The UI kinds of the component's type (a mask: a type may be a graphic and a pointer handler).
/// A component of one of these kinds may be static_cast to it, except a pointer handler, which
/// needs a dynamic_cast (it is a second base).
uint8_t UiKindOf(const Component& component);

UiRect* UiRectOn(const SceneObject& object);
Canvas* CanvasOn(const SceneObject& object);

}  // namespace sb
