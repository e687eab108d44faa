#include "platform/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_kind.h"

namespace sb {

namespace {

// Edges count: a tap on the last pixel row of a full-screen element is on it. An element with no
// area (a star icon scaled to 0) is hit by nothing.
bool Covers(const Rect& r, Vec2 p) {
    return r.width > 0 && r.height > 0 && p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// A nested canvas that is disabled hides what is under it.
bool HiddenCanvas(const SceneObject& object) {
    const Canvas* canvas = CanvasOn(object);
    return canvas && !canvas->Enabled();
}

GroupState InheritedGroups(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? GroupsOf(parent->Owner()) : GroupState{};
}

bool Live(const Canvas& canvas) { return canvas.IsActiveAndEnabled() && canvas.IsRootCanvas(); }

bool HandlesPointer(const Component& c) { return (UiKindOf(c) & kUiPointerHandler) && c.IsActiveAndEnabled(); }

SceneObject* NearestHandlerObject(SceneObject& from) {
    for (Transform* t = &from.GetTransform(); t; t = t->Parent()) {
        SceneObject& o = t->Owner();
        for (int i = 0; i < o.ComponentCount(); ++i)
            if (HandlesPointer(o.ComponentAt(i))) return &o;
    }
    return nullptr;
}

Button* NearestButton(SceneObject& from) {
    for (Transform* t = &from.GetTransform(); t; t = t->Parent()) {
        SceneObject& o = t->Owner();
        for (int i = 0; i < o.ComponentCount(); ++i) {
            Component& c = o.ComponentAt(i);
            if ((UiKindOf(c) & kUiButton) && c.IsActiveAndEnabled()) return static_cast<Button*>(&c);
        }
    }
    return nullptr;
}

// A handler's element takes the pointer only when it is interactable through its groups and, if
// it is a button too, by the button's own flag.
bool ElementInteractable(const SceneObject& object) {
    if (!GroupsOf(object).interactable) return false;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if ((UiKindOf(c) & kUiButton) && c.IsActiveAndEnabled() && !static_cast<const Button&>(c).interactable)
            return false;
    }
    return true;
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), wasHeld_(world.Input().Held()), lastPosition_(world.Input().Position()) {
    world.AddStageHook(FrameStage::Input, [this] { HandlePointer(); });
}

void UiSystem::Add(Canvas& canvas) {
    if (canvas.serial_.value == 0) canvas.serial_.value = nextSerial_++;
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Remove(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UiSystem::SortCanvases() {
    // Insertion sort: the list is nearly always in order already, and it sorts in place.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        size_t j = i;
        const auto above = [](const Canvas* a, const Canvas* b) {
            return a->sortOrder != b->sortOrder ? a->sortOrder > b->sortOrder : a->serial_.value > b->serial_.value;
        };
        while (j > 0 && above(canvases_[j - 1], c)) {
            canvases_[j] = canvases_[j - 1];
            --j;
        }
        canvases_[j] = c;
    }
}

void UiSystem::Layout() {
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        if (!Live(*canvas)) continue;
        canvas->PlaceOnScreen();
        LayoutBelow(canvas->GetTransform(), UiLayout::RootFrame(*canvas));
    }
}

void UiSystem::LayoutBelow(const Transform& transform, const UiFrame& frame) {
    // Inactive objects too: one activated later in the frame is already in place.
    for (const Transform* child : transform.Children()) LayoutBelow(*child, UiLayout::ChildFrame(frame, *child, true));
}

Graphic* UiSystem::Raycast(Vec2 pixel) {
    SortCanvases();
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas& canvas = **it;
        if (!Live(canvas)) continue;
        const Transform& t = canvas.GetTransform();
        if (Graphic* hit = HitBelow(t, UiLayout::RootFrame(canvas), InheritedGroups(t), pixel)) return hit;
    }
    return nullptr;
}

Graphic* UiSystem::HitBelow(const Transform& transform, const UiFrame& frame, GroupState inherited, Vec2 pixel) {
    const SceneObject& object = transform.Owner();
    if (!object.ActiveInHierarchy() || HiddenCanvas(object)) return nullptr;
    const GroupState groups = ApplyGroups(inherited, object);
    // Topmost first: the last child's subtree, back to the first, then the object itself.
    const std::vector<Transform*>& children = transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = HitBelow(**it, UiLayout::ChildFrame(frame, **it, false), groups, pixel)) return hit;
    if (!groups.blocksRaycasts) return nullptr;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!(UiKindOf(c) & kUiGraphic)) continue;
        auto& graphic = static_cast<Graphic&>(c);
        if (graphic.raycastTarget && graphic.IsActiveAndEnabled() && Covers(frame.ToScreen(), pixel)) return &graphic;
    }
    return nullptr;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        if (!Live(*canvas)) continue;
        const Transform& t = canvas->GetTransform();
        DrawBelow(t, UiLayout::RootFrame(*canvas), InheritedGroups(t), out);
    }
}

void UiSystem::DrawBelow(const Transform& transform, const UiFrame& frame, GroupState inherited,
                         std::vector<UiDrawItem>& out) {
    const SceneObject& object = transform.Owner();
    if (!object.ActiveInHierarchy() || HiddenCanvas(object)) return;
    const GroupState groups = ApplyGroups(inherited, object);
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if (!(UiKindOf(c) & kUiGraphic) || !c.IsActiveAndEnabled()) continue;
        const auto& graphic = static_cast<const Graphic&>(c);
        Color color = graphic.color;
        color.a *= groups.alpha;
        out.push_back({&graphic, frame.ToScreen(), color});
    }
    for (const Transform* child : transform.Children())
        DrawBelow(*child, UiLayout::ChildFrame(frame, *child, false), groups, out);
}

UiSystem::Hit UiSystem::HitAt(Vec2 pixel) {
    Hit hit;
    if (Graphic* graphic = Raycast(pixel)) {
        SceneObject* handler = NearestHandlerObject(graphic->Owner());
        if (handler && ElementInteractable(*handler)) hit.handler = handler;
        Button* button = NearestButton(graphic->Owner());
        if (button && button->IsInteractable()) hit.button = button;
    }
    return hit;
}

void UiSystem::HandlePointer() {
    Layout();
    const Pointer& pointer = world_.Input();
    const bool pressed = pointer.PressedThisFrame();
    const bool released = pointer.ReleasedThisFrame();
    // The pointer keeps one flag of each kind and one position a frame. A release that comes with a
    // press while the pointer was down at the last frame ended that earlier press first (a tap right
    // after another), where the pointer was last seen; one that leaves it up ended this press.
    const bool endsEarlierPress = released && (!pressed || wasHeld_);
    const bool endsThisPress = pressed && released && !pointer.Held();
    const Vec2 earlierPosition = pressed ? lastPosition_ : pointer.Position();
    wasHeld_ = pointer.Held();
    lastPosition_ = pointer.Position();
    if (!pressed && !released) return;

    // Every hit test comes before any notice: what a handler does cannot change what this frame hit.
    const PointerEvent now{pointer.Position()};
    const PointerEvent earlier{earlierPosition};
    const Hit hitNow = HitAt(now.position);
    const Hit hitEarlier = endsEarlierPress && earlier.position != now.position ? HitAt(earlier.position) : hitNow;

    if (endsEarlierPress) Release(hitEarlier, earlier);
    if (pressed) {
        pressedHandler_ = hitNow.handler;
        pressedButton_ = hitNow.button;
        Notify(pressedHandler_, true, now);
    }
    if (endsThisPress) Release(hitNow, now);
}

void UiSystem::Release(const Hit& hit, const PointerEvent& event) {
    const Ref<SceneObject> upTo = std::exchange(pressedHandler_, Ref<SceneObject>{});
    const Ref<Button> button = std::exchange(pressedButton_, Ref<Button>{});
    Notify(upTo, false, event);
    if (button && button == hit.button && button->IsInteractable()) button->InvokeClick();
}

void UiSystem::Notify(const Ref<SceneObject>& object, bool down, const PointerEvent& event) {
    SceneObject* target = object.Get();
    if (!target) return;
    handlers_.clear();
    for (int i = 0; i < target->ComponentCount(); ++i)
        if (HandlesPointer(target->ComponentAt(i))) handlers_.push_back(&target->ComponentAt(i));
    // Components stay in memory until the end of the frame, so the list holds while handlers run;
    // one that another handler disabled hears nothing.
    for (Component* c : handlers_) {
        if (!object || !c->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (down)
            handler->OnPointerDown(event);
        else
            handler->OnPointerUp(event);
    }
}

}  // namespace sb
