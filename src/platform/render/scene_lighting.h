#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/scene/world.h"

namespace sb {

/// The lights and environments of one world that are enabled on active objects, in the order
/// they were enabled: what the renderer lights a frame with.
class SceneLighting : public WorldSystem {
public:
    explicit SceneLighting(World&) {}
    SceneLighting(const SceneLighting&) = delete;

    const std::vector<Light*>& Lights() const { return lights_; }
    /// The first enabled directional light, or null.
    const Light* Sun() const;
    /// The environment enabled last, or null (the renderer then uses Environment's defaults).
    const Environment* CurrentEnvironment() const;

private:
    friend class Light;
    friend class Environment;
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Environment& environment);
    void Remove(Environment& environment);
    template <class T>
    void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
};

}  // namespace sb
