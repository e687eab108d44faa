/*
 * Emits bursts of particles and moves them along ballistic paths until their lifetime ends. Play
 * validates the settings, then Emit adds to two parallel vectors: particles_ holds the current
 * state, launches_ the starting values it is computed from. Advance recomputes position, velocity
 * and fade from the launch record and the time given, and drops what has expired. Index i must
 * mean the same particle in both vectors, so they are erased, compacted and cleared together.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/portable_math.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

// A direction within the cone around +y whose cosine of the half-angle is cosSpread, uniform over
// the cone's cap. No sin/cos per particle: the azimuth comes from a point of the unit disc, so a
// seeded run gives the same directions on every platform.
Vec3 ConeDirection(Random& random, float cosSpread) {
    // Equal steps of height cut equal areas from a sphere, so an even draw of the cosine is
    // uniform over the cap. With cosSpread 0 and a draw of 0.5, cosTheta is 0.5 and sinTheta about
    // 0.87.
    const float cosTheta = 1.0f - random.Value() * (1.0f - cosSpread);
    // Rounding can push the difference just below zero, and its square root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    Vec2 around = random.InsideUnitCircle();
    // Points near the centre would amplify rounding when scaled up: draw again.
    while (SqrLength(around) <= 1e-4f) around = random.InsideUnitCircle();
    around /= Length(around);
    return {sinTheta * around.x, cosTheta, sinTheta * around.y};
}

}  // namespace

// Copies the settings only: live particles, launch records, the running flag and the list
// registration stay with the source.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : ComponentOf<ParticleEffect>(other),
      burstCount(other.burstCount),
      lifetime(other.lifetime),
      speed(other.speed),
      spread(other.spread),
      gravity(other.gravity),
      size(other.size),
      color(other.color),
      playOnAwake(other.playOnAwake),
      maxParticles(other.maxParticles) {}

ParticleEffect::~ParticleEffect() { Unregister(); }

void ParticleEffect::OnEnable() {
    // Must be set before Play, which ignores the call while running_ is false.
    running_ = true;
    GetWorld().System<ParticleSystem>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    running_ = false;
    // Drops the live particles, so enabling again starts empty.
    Stop();
    Unregister();
}

void ParticleEffect::OnDestroy() { Unregister(); }

void ParticleEffect::Unregister() {
    if (system_) system_->Remove(*this);
}

// Adds a burst to whatever is still alive; earlier particles are not cleared. A burst that passes
// the checks is counted in playCount_ even when it emits nothing.
void ParticleEffect::Play() {
    if (!running_) {
        if (FirstWarning(kWarnInactive))
            Log(LogPrefix() + "Play ignored: the effect is disabled or its object inactive");
        return;
    }
    int capacity = 0;
    float cosSpread = 1;
    if (!CheckSettings(capacity, cosSpread)) return;
    ++playCount_;
    int count = burstCount;
    if (count > capacity) {
        if (FirstWarning(kWarnBurstOverCapacity))
            Log(LogPrefix() + "burstCount " + std::to_string(burstCount) + " is more than maxParticles " +
                std::to_string(capacity) + "; a burst emits " + std::to_string(capacity));
        // Emit relies on count being no more than capacity: it makes room by dropping old
        // particles only.
        count = capacity;
    }
    // A burst that lives no time at all shows nothing.
    if (count > 0 && lifetime > 0) Emit(count, capacity, cosSpread);
}

// Returns false for settings that cannot play, and otherwise fills both outputs. A maxParticles
// over the limit or a spread outside its range is clamped instead of refused; the public fields
// keep the values they were given.
bool ParticleEffect::CheckSettings(int& capacity, float& cosSpread) {
    // The storage is the effect's one allocation, so its size is checked first.
    if (maxParticles < 0) {
        if (FirstWarning(kWarnMaxParticles))
            Log(LogPrefix() + "maxParticles " + std::to_string(maxParticles) + " is negative; nothing plays");
        return false;
    }
    capacity = maxParticles;
    if (capacity > kCapacityLimit) {
        if (FirstWarning(kWarnMaxParticles))
            Log(LogPrefix() + "maxParticles " + std::to_string(maxParticles) + " is over the limit of " +
                std::to_string(kCapacityLimit) + "; the limit is kept");
        capacity = kCapacityLimit;
    }
    if (burstCount < 0) {
        if (FirstWarning(kWarnBurstCount))
            Log(LogPrefix() + "burstCount " + std::to_string(burstCount) + " is negative; nothing plays");
        return false;
    }
    if (!std::isfinite(lifetime) || lifetime < 0) {
        if (FirstWarning(kWarnLifetime))
            Log(LogPrefix() + "lifetime " + std::to_string(lifetime) +
                " must be a finite number of seconds, 0 or more; nothing plays");
        return false;
    }
    if (!std::isfinite(speed)) {
        if (FirstWarning(kWarnSpeed))
            Log(LogPrefix() + "speed " + std::to_string(speed) + " is not finite; nothing plays");
        return false;
    }
    // Only NaN is refused here; an infinite spread is clamped below to 0 or 180.
    if (std::isnan(spread)) {
        if (FirstWarning(kWarnSpread)) Log(LogPrefix() + "spread is not a number; nothing plays");
        return false;
    }
    float degrees = spread;
    if (degrees < 0 || degrees > 180) {
        degrees = std::clamp(degrees, 0.0f, 180.0f);
        if (FirstWarning(kWarnSpread))
            Log(LogPrefix() + "spread " + std::to_string(spread) + " is outside 0 to 180 degrees; " +
                std::to_string(degrees) + " is used");
    }
    if (!IsFinite(gravity)) {
        if (FirstWarning(kWarnGravity)) Log(LogPrefix() + "gravity is not finite; nothing plays");
        return false;
    }
    if (!std::isfinite(size) || size < 0) {
        if (FirstWarning(kWarnSize))
            Log(LogPrefix() + "size " + std::to_string(size) + " must be a finite size, 0 or more; nothing plays");
        return false;
    }
    if (!IsFinite(color)) {
        if (FirstWarning(kWarnColor)) Log(LogPrefix() + "color is not finite; nothing plays");
        return false;
    }
    // Exact at both ends, so a spread of 0 flies straight along the up axis.
    cosSpread = degrees == 0 ? 1.0f : (degrees == 180 ? -1.0f : Cos(degrees * kDeg2Rad));
    return true;
}

void ParticleEffect::Emit(int count, int capacity, float cosSpread) {
    const size_t limit = static_cast<size_t>(capacity);
    // Reserving the full limit up front means the pushes below never reallocate.
    if (particles_.capacity() < limit) {
        particles_.reserve(limit);
        launches_.reserve(limit);
    }
    // A full effect gives up its oldest particles (at the front) to the new burst.
    const size_t wanted = particles_.size() + static_cast<size_t>(count);
    if (wanted > limit) {
        // With 80 alive, a burst of 30 and a limit of 100, wanted is 110 and the 10 oldest go.
        const size_t dropped = std::min(particles_.size(), wanted - limit);
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(dropped));
        launches_.erase(launches_.begin(), launches_.begin() + static_cast<std::ptrdiff_t>(dropped));
    }

    const Transform& transform = GetTransform();
    const Vec3 origin = transform.Position();
    const Quat rotation = transform.Rotation();
    const double born = GetWorld().Time().GameTime();
    Random& random = GetWorld().System<ParticleSystem>().Randomness();
    for (int i = 0; i < count; ++i) {
        // The rotation turns the cone from +y to the object's own up axis. It is read once per
        // burst, so moving the object later does not steer particles already in flight.
        const Vec3 velocity = rotation * ConeDirection(random, cosSpread) * speed;
        particles_.push_back(Particle{origin, velocity, size, color, 0, lifetime});
        // Gravity and the starting alpha are stored per launch: a later change of gravity affects
        // new bursts only, and Advance overwrites the particle's own alpha.
        launches_.push_back(Launch{origin, velocity, gravity, born, color.a});
    }
}

// Works from the launch values rather than the previous step, so rounding does not build up and
// the result does not depend on the frame rate.
void ParticleEffect::Advance(double now) {
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Launch launch = launches_[i];
        Particle particle = particles_[i];
        const float age = static_cast<float>(now - launch.born);
        // Also keeps the division by lifetime below away from zero.
        if (age >= particle.lifetime) continue;
        particle.age = age;
        particle.position = launch.origin + launch.velocity * age + launch.gravity * (0.5f * age * age);
        particle.velocity = launch.velocity + launch.gravity * age;
        // Fades linearly: a starting alpha of 0.8 at age 0.5 of a 2 second lifetime gives 0.6.
        particle.color.a = launch.alpha * (1.0f - age / particle.lifetime);
        // kept never passes i, so this overwrites no unread entry, and survivors stay oldest first
        // as Emit needs.
        particles_[kept] = particle;
        launches_[kept] = launch;
        ++kept;
    }
    particles_.resize(kept);
    launches_.resize(kept);
}

void ParticleEffect::Stop() {
    particles_.clear();
    launches_.clear();
}

// A particle past its lifetime still counts until the next Advance removes it.
bool ParticleEffect::IsPlaying() const { return !particles_.empty(); }

int ParticleEffect::AliveCount() const { return static_cast<int>(particles_.size()); }

// Each warning is one bit of warned_, so a repeated problem is logged once. Settings with two
// messages, such as maxParticles, share a bit, and the first one logged silences the other.
bool ParticleEffect::FirstWarning(Warning warning) {
    if (warned_ & warning) return false;
    warned_ |= warning;
    return true;
}

std::string ParticleEffect::LogPrefix() const { return "ParticleEffect on '" + Owner().Name() + "': "; }

}  // namespace sb
