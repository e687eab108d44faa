#pragma once

#include <cstddef>

#include "platform/core/color.h"
#include "platform/scene/component.h"

namespace sb {

class SceneLighting;

/// A light the renderer adds to the lit shapes while it is enabled on an active object.
class Light : public ComponentOf<Light> {
public:
    enum class Kind {
        /// The sun or the moon: parallel light along the object's forward axis (+z). The renderer
        /// uses the first one enabled.
        Directional,
        /// Falls off to nothing at `range` from the object.
        Point,
        /// The same light everywhere and from every side, added to the ambient: the soft light
        /// that keeps a night scene readable.
        Fill,
    };

    Kind kind = Kind::Directional;
    Color color = Color::White();
    float intensity = 1;
    /// Point lights only, in world units.
    float range = 10;

    Light() = default;
    /// A copy (a spawned light) shines once its object is live.
    Light(const Light& other);
    ~Light() override;

    /// Colour times intensity: what the shader adds.
    Color Radiance() const;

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
