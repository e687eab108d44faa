#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_layout.h"

namespace sb {

class Button;
class Canvas;
class Component;
class Graphic;
class SceneObject;
class Transform;
struct PointerEvent;

/// One graphic as the renderer draws it, back to front.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    /// Where it goes, in screen pixels.
    Rect screenRect;
    /// Its colour with the opacity of every group above it.
    Color color;
};

/// The UI of one world: made when its first canvas is enabled. At the start of every frame (the
/// Input stage, right after the pointer latched) it lays out every canvas and then turns the
/// pointer into notices: a press goes to the topmost graphic that catches it (later siblings over
/// earlier ones, children over parents, canvases by sort order); from there the nearest object with
/// a pointer handler hears "down" (and "up" at the release, wherever it is), and the nearest button
/// is clicked if the release is over it again and it is still interactable. An element that is not
/// interactable still catches the pointer and ignores it. A frame that holds both a release and a
/// press takes them in the order they came (a tap right after another ends the first one first).
/// Notices and clicks run after the frame's hit tests, through handles, so a listener may load a
/// scene or destroy what it likes.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);

    /// Brings every UI transform under a live canvas in line with its rectangle.
    void Layout();
    /// The topmost enabled graphic that catches the pointer at this pixel, or null.
    Graphic* Raycast(Vec2 pixel);
    /// Every enabled graphic on an active object under a live canvas, back to front. The list is
    /// cleared first; its storage is kept, so a steady frame allocates nothing.
    void CollectDrawList(std::vector<UiDrawItem>& out);

    /// The object whose handlers heard the pointer go down and wait for it to come up, or null.
    SceneObject* PressedObject() const { return pressedHandler_.Get(); }

private:
    friend class Canvas;
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void SortCanvases();
    /// Where a press or release lands: the element whose handlers hear it and the button it clicks.
    struct Hit {
        Ref<SceneObject> handler;
        Ref<Button> button;
    };
    Hit HitAt(Vec2 pixel);
    void HandlePointer();
    /// Ends the press: "up" to its handlers, and a click if it was released over its button.
    void Release(const Hit& hit, const PointerEvent& event);

    void LayoutBelow(const Transform& transform, const UiFrame& frame);
    Graphic* HitBelow(const Transform& transform, const UiFrame& frame, GroupState inherited, Vec2 pixel);
    void DrawBelow(const Transform& transform, const UiFrame& frame, GroupState inherited,
                   std::vector<UiDrawItem>& out);
    void Notify(const Ref<SceneObject>& object, bool down, const PointerEvent& event);

    World& world_;
    std::vector<Canvas*> canvases_;  // enabled ones, sorted bottom to top before each use
    uint64_t nextSerial_ = 1;
    Ref<SceneObject> pressedHandler_;
    Ref<Button> pressedButton_;
    bool wasHeld_;                      // the pointer was down at the last frame
    Vec2 lastPosition_;                 // where it was at the last frame
    std::vector<Component*> handlers_;  // scratch for one notice
};

}  // namespace sb
