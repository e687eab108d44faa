#include "content/fade_prefab.h"

#include "platform/core/color.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace {
// Above every menu and the HUD: nothing shows through or takes a tap while it is black.
constexpr int kFadeSortOrder = 1000;
}  // namespace

Ozmir::Scripts::Fade& BuildFade(sb::Scene& scene) {
    sb::SceneObject& root = scene.CreateObject("Fade");
    root.AddComponent<sb::Canvas>().sortOrder = kFadeSortOrder;
    auto& fade = root.AddComponent<Ozmir::Scripts::Fade>();

    sb::SceneObject& cover = scene.CreateObject("FadeImage", &root.GetTransform());
    auto& rect = cover.AddComponent<sb::UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = cover.AddComponent<sb::Image>();
    image.color = sb::Color::Black();
    fade.fade = image;
    return fade;
}
