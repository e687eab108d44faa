#pragma once

#include <cstddef>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace sb {

class SceneLighting;

/// The colours and distances of a scene's look.
struct SceneLook {
    /// The sky straight up, and at the horizon (which the fog fades into).
    Color skyColor{0.36f, 0.6f, 0.9f, 1};
    Color horizonColor{0.78f, 0.87f, 0.95f, 1};
    /// Lights every lit surface from every side.
    Color ambientColor{0.45f, 0.47f, 0.52f, 1};
    /// Fog starts at `fogStart` world units from the camera and hides everything past `fogEnd`.
    Color fogColor{0.78f, 0.87f, 0.95f, 1};
    float fogStart = 40;
    float fogEnd = 160;
};

/// The look of the whole scene while it is enabled on an active object: the sky, the light that
/// comes from no light in particular, and the fog that blends the distance into the horizon. The
/// day and night sky objects each carry one, so whichever is active sets the look; with several,
/// the one enabled last wins.
class Environment : public ComponentOf<Environment> {
public:
    /// A scene with no environment is drawn with the defaults.
    SceneLook look;

    Environment() = default;
    Environment(const Environment& other);
    ~Environment() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class SceneLighting;
    void Unregister();

    SceneLighting* list_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace sb
