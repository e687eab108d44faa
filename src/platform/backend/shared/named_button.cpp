#include "platform/backend/shared/named_button.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace sb {

std::optional<Vec2> NamedButtonCentre(const World& world, std::string_view name) {
    for (const Button* button : world.FindObjectsOfType<Button>()) {
        if (!button->IsActiveAndEnabled() || button->Owner().Name() != name) continue;
        // Screen rectangles and the pointer share their pixels: origin at the bottom left.
        if (const UiRect* rect = button->Owner().GetComponent<UiRect>()) return rect->ScreenRect().center();
    }
    return std::nullopt;
}

}  // namespace sb
