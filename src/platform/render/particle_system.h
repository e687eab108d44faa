#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/random.h"
#include "platform/scene/world.h"

namespace sb {

class ParticleEffect;

/// The particle effects of one world: after all of a frame's work (so every burst of the frame is
/// in), it moves their particles to the frame's game time and drops the ones whose life is over.
class ParticleSystem : public WorldSystem {
public:
    explicit ParticleSystem(World& world);
    ParticleSystem(const ParticleSystem&) = delete;

    /// The enabled effects on active objects, in no particular order: what the renderer draws.
    const std::vector<ParticleEffect*>& Effects() const { return effects_; }

    /// Where bursts take their directions: a stream of its own, so that dust never shifts the random
    /// draws of the game, and seeded the same in every world, so that runs repeat.
    Random& Randomness() { return random_; }

    /// The AfterLateUpdate stage.
    void Update();

private:
    friend class ParticleEffect;
    void Add(ParticleEffect& effect);
    void Remove(ParticleEffect& effect);

    World& world_;
    std::vector<ParticleEffect*> effects_;
    Random random_{0x5eed};
};

}  // namespace sb
