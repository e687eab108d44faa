#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

class ParticleSystem;

/// One live particle in world space, as the renderer draws it.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float size = 0;
    /// The effect's colour; its alpha fades from full at birth to 0 at the end of the particle's life.
    Color color;
    /// Game seconds since it was emitted.
    float age = 0;
    float lifetime = 0;
};

/// A burst of particles from its object (running dust, a take-off puff, blood, sparks). Play() emits
/// `burstCount` particles at the object's world position; each flies off at `speed` in a random
/// direction within `spread` of the object's up axis, falls with `gravity` and lives `lifetime`
/// seconds of game time. The renderer draws the live ones.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    /// The most particles a burst may ask for, whatever maxParticles says.
    static constexpr int kCapacityLimit = 4096;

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
    /// The most particles alive at once (the effect's storage, taken at its first burst); a burst
    /// into a full effect takes the places of its oldest particles.
    int maxParticles = 64;

    ParticleEffect() = default;
    /// A copy (a spawned effect) has the settings and none of the particles.
    ParticleEffect(const ParticleEffect& other);
    ~ParticleEffect() override;

    /// Emits a new burst; particles of an earlier one fly on. Does nothing while the effect is
    /// disabled or its object inactive, and refuses settings that are no numbers or out of range
    /// (one log line per setting).
    void Play();
    /// Removes every live particle.
    void Stop();
    /// True while any particle lives.
    bool IsPlaying() const;
    int AliveCount() const;
    /// How many times Play() has emitted, since the component was made.
    int PlayCount() const { return playCount_; }
    /// The live particles, oldest first, as of the last particle step of the frame (a burst since
    /// shows at its origin).
    std::span<const Particle> Particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParticleSystem;

    // How a particle was launched: its motion is worked out from this, so it does not depend on
    // the frame rate.
    struct Launch {
        Vec3 origin;
        Vec3 velocity;
        Vec3 gravity;
        double born = 0;  // the clock's game time at emission
        float alpha = 1;  // the colour's alpha at birth
    };
    // One bit per setting, so that a bad value played every footstep is logged once.
    enum Warning : uint32_t {
        kWarnBurstCount = 1u << 0,
        kWarnLifetime = 1u << 1,
        kWarnSpeed = 1u << 2,
        kWarnSpread = 1u << 3,
        kWarnGravity = 1u << 4,
        kWarnSize = 1u << 5,
        kWarnColor = 1u << 6,
        kWarnMaxParticles = 1u << 7,
        kWarnInactive = 1u << 8,
        kWarnBurstOverCapacity = 1u << 9,
    };

    /// True the first time `warning` comes up on this effect (the caller then logs it).
    bool FirstWarning(Warning warning);
    /// "ParticleEffect on 'name': ", the start of each of its log lines.
    std::string LogPrefix() const;
    /// False (after a log line) when a setting forbids playing; clamps the ones that can be.
    bool CheckSettings(int& capacity, float& cosSpread);
    void Emit(int count, int capacity, float cosSpread);
    /// Moves every particle to game time `now` and drops the ones whose life is over; the system calls it.
    void Advance(double now);
    void Unregister();

    int playCount_ = 0;
    std::vector<Particle> particles_;
    std::vector<Launch> launches_;  // beside particles_, index for index
    ParticleSystem* system_ = nullptr;
    size_t slot_ = 0;
    bool running_ = false;  // between OnEnable and OnDisable
    uint32_t warned_ = 0;
};

}  // namespace sb
