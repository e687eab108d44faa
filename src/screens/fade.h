#pragma once

#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"

namespace Ozmir::Scripts {

/// A full-screen black image that lives for the whole run and uncovers the screen after each load.
/// The first one made survives loads and becomes `Instance`; it fills `ScreenCalls::fadeOut` and
/// empties it when it goes. The copy that a reloaded scene brings destroys its own object at
/// creation and never touches `Instance` or the screen calls.
class Fade : public sb::ComponentOf<Fade> {
public:
    /// Before every other component of a scene: the screen is black before anything shows.
    static constexpr int kExecutionOrder = -100;

    /// The surviving fade; absent until one is made, and once it is gone.
    static sb::Ref<Fade> Instance;

    /// The full-screen image whose opacity the fades tween.
    sb::Ref<sb::Image> fade;

    /// Shows black at once, then uncovers the screen over `delay` seconds of scaled game time with
    /// the tween layer's default ease; the image is disabled when clear. A fade still running is
    /// stopped first, so the last one asked for decides the screen.
    void FadeOut(float delay = 0.1f);
    /// Covers the screen with black from clear over `delay` seconds (scaled game time, default
    /// ease); the image stays enabled.
    void FadeIn(float delay = 0.1f);

    void OnCreate() override;
    void OnDestroy() override;

private:
    sb::MissingReferences missing_;
};

}  // namespace Ozmir::Scripts
