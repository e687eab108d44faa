#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/portable_math.h"

namespace {

constexpr int kRate = GameSounds::kSoundRate;
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2 * kPi;

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate + 0.5f), 0.0f); }
float TimeAt(size_t frame) { return static_cast<float>(frame) / kRate; }

// White noise from a fixed seed, so a sound is the same on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed | 1u) {}
    /// -1 to 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// The band-pass output of a state-variable filter: noise through it becomes a pitched rush.
class BandPass {
public:
    float Step(float in, float cutoffHz) {
        // The filter stays stable well below a sixth of the rate.
        const float f = 2.0f * sb::Sin(kPi * std::min(cutoffHz, 3000.0f) / kRate);
        low_ += f * band_;
        const float high = in - low_ - kDamping * band_;
        band_ += f * high;
        return band_;
    }

private:
    static constexpr float kDamping = 0.5f;
    float low_ = 0;
    float band_ = 0;
};

// A sine whose frequency may change every frame without a jump in phase.
class Oscillator {
public:
    float Step(float hz) {
        const float value = sb::Sin(phase_);
        phase_ += kTwoPi * hz / kRate;
        if (phase_ > kTwoPi) phase_ -= kTwoPi;
        return value;
    }

private:
    float phase_ = 0;
};

// Rises over a few milliseconds, decays by `decay` per second and reaches 0 exactly at `length`:
// no note clicks where it starts or stops.
float NoteEnvelope(float t, float length, float decay) {
    if (t < 0 || t >= length) return 0;
    const float attack = std::min(1.0f, t / 0.004f);
    const float release = std::min(1.0f, (length - t) / 0.02f);
    return attack * release * sb::Exp(-t * decay);
}

// Scales the loudest sample to `peak` and, for one-shots, fades the very ends so they start and
// stop without a click.
GameSounds::Clip Finish(const char* name, Samples samples, float peak, bool fadeEnds = true) {
    if (fadeEnds) {
        const size_t fade = std::min<size_t>(64, samples.size() / 4);
        for (size_t i = 0; i < fade; ++i) {
            const float gain = static_cast<float>(i) / static_cast<float>(fade);
            samples[i] *= gain;
            samples[samples.size() - 1 - i] *= gain;
        }
    }
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (float& s : samples) s *= peak / loudest;
    return sb::AudioClip::FromFloats(name, kRate, 1, samples);
}

GameSounds::Clip Footstep(const char* name, uint32_t seed, float pitch) {
    Samples out = Silence(0.09f);
    Noise noise(seed);
    Oscillator thump;
    float soft = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        soft += 0.2f * pitch * (noise.Next() - soft);  // gravel: noise with its highs taken off
        out[i] = sb::Exp(-t * 55) * soft * 2.5f + 0.6f * thump.Step(85 * pitch) * sb::Exp(-t * 70);
    }
    return Finish(name, std::move(out), 0.55f);
}

// Filtered noise swept from one pitch to another, swelling and fading.
Samples Whoosh(uint32_t seed, float seconds, float fromHz, float toHz) {
    Samples out = Silence(seconds);
    Noise noise(seed);
    BandPass filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const float p = TimeAt(i) / seconds;
        const float swell = sb::Sin(kPi * p);
        out[i] = filter.Step(noise.Next(), fromHz * sb::Pow(toHz / fromHz, p)) * swell * swell;
    }
    return out;
}

GameSounds::Clip SlowMo(const char* name, uint32_t seed, float seconds, float fromHz, float toHz) {
    return Finish(name, Whoosh(seed, seconds, fromHz, toHz), 0.6f);
}

GameSounds::Clip Slash(const char* name, uint32_t seed, float ringHz) {
    Samples out = Whoosh(seed, 0.22f, 3000, 700);
    Oscillator ring;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i) - 0.06f;  // the blade rings as it cuts, after the swing starts
        if (t >= 0) out[i] += 0.15f * ring.Step(ringHz) * sb::Exp(-t * 30);
    }
    return Finish(name, std::move(out), 0.6f);
}

GameSounds::Clip Throw(const char* name, uint32_t seed, float fromHz, float toHz) {
    return Finish(name, Whoosh(seed, 0.16f, fromHz, toHz), 0.5f);
}

GameSounds::Clip Hit(const char* name, uint32_t seed, float pitch) {
    Samples out = Silence(0.2f);
    Noise noise(seed);
    Oscillator body;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float hz = pitch * (55 + 105 * sb::Exp(-t * 30));  // the pitch drops as it lands
        out[i] = 0.8f * body.Step(hz) * sb::Exp(-t * 18) + 0.5f * noise.Next() * sb::Exp(-t * 200);
    }
    return Finish(name, std::move(out), 0.7f);
}

// "Ha" after "ha": a buzzing voice whose harmonics near 650 Hz are loudest, each syllable lower.
GameSounds::Clip BossLaugh(const char* name, int syllables, float startHz, float syllableSeconds) {
    const float gap = 0.06f;
    Samples out = Silence(syllables * (syllableSeconds + gap));
    for (int s = 0; s < syllables; ++s) {
        const size_t first = static_cast<size_t>(s * (syllableSeconds + gap) * kRate);
        const float f0 = startHz * (1.0f - 0.07f * static_cast<float>(s));
        float phase = 0;
        for (size_t i = 0; first + i < out.size(); ++i) {
            const float t = TimeAt(i);
            if (t >= syllableSeconds) break;
            const float hz = f0 * (1.0f + 0.03f * sb::Sin(kTwoPi * 6 * t));
            phase += kTwoPi * hz / kRate;
            float voice = 0;
            for (int h = 1; h <= 10; ++h) {
                const float off = (static_cast<float>(h) * hz - 650) / 250;
                voice += sb::Sin(static_cast<float>(h) * phase) / (1 + off * off);
            }
            out[first + i] = voice * NoteEnvelope(t, syllableSeconds, 6);
        }
    }
    return Finish(name, std::move(out), 0.7f);
}

// A struck metal sound: partials that are not whole multiples, the higher ones dying faster.
Samples Bell(float seconds, float baseHz, const float (&ratios)[4], const float (&decays)[4]) {
    static constexpr float kLevels[4] = {1.0f, 0.6f, 0.4f, 0.25f};
    Samples out = Silence(seconds);
    for (int p = 0; p < 4; ++p) {
        Oscillator partial;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] += kLevels[p] * partial.Step(baseHz * ratios[p]) * NoteEnvelope(TimeAt(i), seconds, decays[p]);
    }
    return out;
}

GameSounds::Clip HeadShot(const char* name, uint32_t seed, float baseHz) {
    Samples out = Bell(0.45f, baseHz, {1, 2.76f, 5.40f, 8.93f}, {8, 12, 18, 25});
    Noise noise(seed);
    for (size_t i = 0; i < out.size(); ++i) out[i] += 0.8f * noise.Next() * sb::Exp(-TimeAt(i) * 300);
    return Finish(name, std::move(out), 0.6f);
}

GameSounds::Clip Landing() {
    Samples out = Silence(0.25f);
    Noise noise(71);
    Oscillator body;
    float soft = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        soft += 0.1f * (noise.Next() - soft);
        out[i] = body.Step(45 + 25 * sb::Exp(-t * 20)) * sb::Exp(-t * 14) + 1.5f * soft * sb::Exp(-t * 25);
    }
    return Finish("landing", std::move(out), 0.75f);
}

GameSounds::Clip CheckpointBell() {
    return Finish("checkpoint_bell", Bell(0.9f, 880, {1, 2.0f, 2.76f, 5.4f}, {4, 5, 7, 10}), 0.55f);
}

GameSounds::Clip PlayerDead() {
    const float seconds = 0.75f;
    Samples out = Silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        phase += kTwoPi * 440 * sb::Exp(-t * 2.2f) / kRate;  // falls about two octaves
        const float tone = sb::Sin(phase) + 0.33f * sb::Sin(3 * phase) + 0.2f * sb::Sin(5 * phase);
        out[i] = tone * std::min(1.0f, t / 0.01f) * sb::Pow(1 - t / seconds, 1.5f);
    }
    return Finish("player_dead", std::move(out), 0.6f);
}

GameSounds::Clip ButtonClick() {
    Samples out = Silence(0.04f);
    Noise noise(5);
    Oscillator tick;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = tick.Step(1800) * sb::Exp(-t * 160) + 0.3f * noise.Next() * sb::Exp(-t * 400);
    }
    return Finish("button_click", std::move(out), 0.5f);
}

// Eight beats at 120 a minute over A minor, F, C and G: a bass note each beat, an arpeggio in
// eighths and a soft tick on the off-beats. Every note has died away by the end of its slot, so the
// loop has no seam.
GameSounds::Clip MusicLoop() {
    constexpr float kBeat = 0.5f;
    constexpr float kEighth = kBeat / 2;
    constexpr float kChords[4][3] = {{220.00f, 261.63f, 329.63f},
                                     {174.61f, 220.00f, 261.63f},
                                     {261.63f, 329.63f, 392.00f},
                                     {196.00f, 246.94f, 293.66f}};
    constexpr float kRoots[4] = {110.00f, 87.31f, 130.81f, 98.00f};
    Samples out = Silence(8 * kBeat);
    Noise noise(1234);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const int beat = std::min(7, static_cast<int>(t / kBeat));
        const int eighth = std::min(15, static_cast<int>(t / kEighth));
        const int chord = beat / 2;
        const float inBeat = t - static_cast<float>(beat) * kBeat;
        const float inEighth = t - static_cast<float>(eighth) * kEighth;

        const float root = kRoots[chord];
        const float bass = sb::Sin(kTwoPi * root * inBeat) + 0.3f * sb::Sin(kTwoPi * 2 * root * inBeat);
        const float arpHz = 2 * kChords[chord][eighth % 3];
        const float arp = sb::Sin(kTwoPi * arpHz * inEighth) + 0.15f * sb::Sin(kTwoPi * 3 * arpHz * inEighth);
        const float tick = eighth % 2 == 1 ? noise.Next() : 0.0f;
        out[i] = 0.6f * bass * NoteEnvelope(inBeat, kBeat, 3) + 0.3f * arp * NoteEnvelope(inEighth, kEighth, 8) +
                 0.08f * tick * NoteEnvelope(inEighth, kEighth, 60);
    }
    return Finish("music_loop", std::move(out), 0.45f, false);
}
// A groan that sinks as it fades: the boss voice's buzz, one long falling syllable.
GameSounds::Clip BossDead(const char* name, float fromHz, float toHz, float seconds) {
    Samples out = Silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float hz = fromHz + (toHz - fromHz) * (t / seconds);
        phase += kTwoPi * hz / kRate;
        float voice = 0;
        for (int h = 1; h <= 10; ++h) {
            const float off = (static_cast<float>(h) * hz - 500) / 250;
            voice += sb::Sin(static_cast<float>(h) * phase) / (1 + off * off);
        }
        out[i] = voice * NoteEnvelope(t, seconds, 2.5f);
    }
    return Finish(name, std::move(out), 0.7f);
}

// A blast: a crack of bright noise over a low rumble that rolls away.
GameSounds::Clip Explosion() {
    Samples out = Silence(0.9f);
    Noise noise(71);
    BandPass rumble;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        const float low = rumble.Step(n, 90 + 260 * sb::Exp(-t * 6));
        out[i] = (2.5f * low + 0.6f * n * sb::Exp(-t * 40)) * NoteEnvelope(t, 0.9f, 4);
    }
    return Finish("explosion", std::move(out), 0.8f);
}

}  // namespace

GameSounds::Clips GameSounds::All() const {
    Clips all;
    for (const Clips* list : {&footsteps, &slowMo, &slashes, &throws, &hits, &bossLaughs, &headShots, &bossDeaths})
        all.insert(all.end(), list->begin(), list->end());
    for (const Clip& one : {landing, checkpoint, playerDead, buttonClick, music, explosion}) all.push_back(one);
    return all;
}

GameSounds SynthesiseGameSounds() {
    GameSounds s;
    s.footsteps = {Footstep("footstep_1", 11, 1.0f), Footstep("footstep_2", 12, 0.85f),
                   Footstep("footstep_3", 13, 1.15f)};
    s.slowMo = {SlowMo("slowmo_1", 21, 0.7f, 2400, 200), SlowMo("slowmo_2", 22, 0.6f, 1800, 150)};
    s.slashes = {Slash("slash_1", 31, 2400), Slash("slash_2", 32, 2900)};
    s.throws = {Throw("throw_1", 41, 500, 2600), Throw("throw_2", 42, 650, 2900), Throw("throw_3", 43, 420, 2200)};
    s.hits = {Hit("hit_1", 51, 1.0f), Hit("hit_2", 52, 0.85f), Hit("hit_3", 53, 1.2f)};
    s.bossLaughs = {BossLaugh("boss_laugh_1", 4, 150, 0.14f), BossLaugh("boss_laugh_2", 3, 110, 0.16f)};
    s.headShots = {HeadShot("headshot_1", 61, 1400), HeadShot("headshot_2", 62, 1150)};
    s.landing = Landing();
    s.checkpoint = CheckpointBell();
    s.playerDead = PlayerDead();
    s.buttonClick = ButtonClick();
    s.music = MusicLoop();
    s.bossDeaths = {BossDead("boss_dead_1", 140, 55, 0.85f), BossDead("boss_dead_2", 115, 45, 0.8f)};
    s.explosion = Explosion();
    return s;
}

const GameSounds& GameSoundClips() {
    static const GameSounds sounds = SynthesiseGameSounds();
    return sounds;
}
