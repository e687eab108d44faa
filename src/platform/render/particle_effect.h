#pragma once

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

/// A burst of particles from its object (running dust, a take-off puff, blood, sparks). Play() emits
/// `burstCount` particles at the object's world position; each flies off at `speed` in a random
/// direction within `spread` of the object's up axis, falls with `gravity` and lives `lifetime`
/// seconds of game time. The renderer draws the live ones.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    int burstCount = 12;
    float lifetime = 0.5f;
    float speed = 2;
    /// Half-angle of the cone of directions around the up axis, in degrees (180: every way).
    float spread = 45;
    Vec3 gravity{0, -9.81f, 0};
    float size = 0.1f;
    Color color = Color::White();
    /// Plays each time the effect becomes enabled on an active object.
    bool playOnAwake = false;

    /// Emits a new burst; particles of an earlier one fly on.
    void Play();
    /// Removes every live particle.
    void Stop();
    /// True while any particle lives.
    bool IsPlaying() const;
    int AliveCount() const;
    /// How many times Play() has emitted, since the component was made.
    int PlayCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSystem;
    int playCount_ = 0;
};

}  // namespace sb
