#include "screens/fade.h"

#include "platform/core/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "screens/screen_calls.h"

namespace Ozmir::Scripts {

sb::Ref<Fade> Fade::Instance;

void Fade::OnCreate() {
    // Everything after a destroy goes through handles: the copy may be gone before this returns.
    const sb::Ref<sb::Image> image = fade;
    if (!Instance) {
        GetWorld().SurviveLoads(Owner());
        Instance = *this;
        ScreenCalls::Get().fadeOut = [self = sb::Ref<Fade>(*this)](float duration) {
            if (Fade* kept = self.Get()) kept->FadeOut(duration);
        };
    } else {
        GetWorld().Destroy(Owner());
    }
    if (sb::Image* shown = image.Get()) {
        shown->SetEnabled(true);
        shown->color = sb::Color::Black();
    }
}

void Fade::OnDestroy() {
    // Only the surviving fade filled the call; a copy on its way out leaves it alone.
    if (Instance.Get() == this) ScreenCalls::Get().fadeOut = {};
}

void Fade::FadeOut(float delay) {
    sb::Image* image = missing_.Need(fade, *this, "fade");
    if (!image) return;
    sb::KillTweens(*image);
    image->SetEnabled(true);
    image->color.a = 1;
    sb::FadeTo(*image, 0, delay).OnComplete([target = sb::Ref<sb::Image>(*image)] {
        // Clear: it no longer draws or catches taps.
        if (sb::Image* done = target.Get()) done->SetEnabled(false);
    });
}

void Fade::FadeIn(float delay) {
    sb::Image* image = missing_.Need(fade, *this, "fade");
    if (!image) return;
    sb::KillTweens(*image);
    image->SetEnabled(true);
    image->color = {0, 0, 0, 0};
    sb::FadeTo(*image, 1, delay);
}

}  // namespace Ozmir::Scripts
