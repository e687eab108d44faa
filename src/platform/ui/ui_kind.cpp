#include "platform/ui/ui_kind.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_rect.h"

namespace sb {

namespace {

uint8_t Classify(const Component& c) {
    uint8_t kind = kUiNone;
    if (dynamic_cast<const UiRect*>(&c)) kind |= kUiRect;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kUiCanvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kUiGroup;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kUiGraphic;
    if (dynamic_cast<const Button*>(&c)) kind |= kUiButton;
    if (dynamic_cast<const PointerHandler*>(&c)) kind |= kUiPointerHandler;
    return kind;
}

template <class T>
T* FirstOfKind(const SceneObject& object, uint8_t kind) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (UiKindOf(c) & kind) return static_cast<T*>(&c);
    }
    return nullptr;
}

}  // namespace

uint8_t UiKindOf(const Component& component) {
    // Keyed by the type's type_info: a type seen once is never cast again. Should one type have two
    // type_info objects (shared libraries), it simply gets two entries, each classified by casting.
    static std::vector<std::pair<const std::type_info*, uint8_t>> kinds;
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : kinds)
        if (known == type) return kind;
    const uint8_t kind = Classify(component);
    kinds.emplace_back(type, kind);
    return kind;
}

UiRect* UiRectOn(const SceneObject& object) { return FirstOfKind<UiRect>(object, kUiRect); }
Canvas* CanvasOn(const SceneObject& object) { return FirstOfKind<Canvas>(object, kUiCanvas); }

}  // namespace sb
