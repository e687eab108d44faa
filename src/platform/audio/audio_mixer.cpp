/*
 * Turns the sounds that sources start into blocks of stereo samples for the output device. Start
 * fills a slot of voices_, the Render hook calls Mix, and Mix asks the device how many frames it
 * wants, adds each voice into block_ through MixVoice and writes the block out. A slot is in use
 * exactly while its clip is set; Release clears it. Voices hold their source's id, not a pointer,
 * so Mix can notice that a source has gone.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_device.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace sb {

AudioMixer::AudioMixer(World& world) : world_(world), device_(std::make_unique<NullAudioDevice>()) {
    // Render comes after every step that plays, stops or changes a sound, so what the frame asked for
    // is heard in the frame's own block; it runs in headless frames too.
    world_.AddStageHook(FrameStage::Render, [this] { Mix(world_.Time().UnscaledDeltaTime()); });
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Current() { return World::Current().System<AudioMixer>(); }

// Refusing null keeps device_ set at all times, which Mix and Device() rely on. A swap destroys
// the old device, so references taken from Device() end here. Voices carry on, because their
// positions count clip frames and MixVoice works out the step from the current device's rate.
void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) {
        Log("AudioMixer: no device given; the output stays on '" + std::string(device_->Name()) + "'");
        return;
    }
    device_ = std::move(device);
}

// Takes the first slot without a clip, else frees the one-shot with the lowest serial. With
// one-shots 9 and 8 and a main voice 7, number 8 goes. Main voices are never displaced, so the
// result is null when they fill the pool.
AudioMixer::Voice* AudioMixer::FreeVoice() {
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (!v.clip) return &v;
        if (v.oneShot && (!oldest || v.serial < oldest->serial)) oldest = &v;
    }
    if (!toldFull_) {
        toldFull_ = true;
        Log("AudioMixer: all " + std::to_string(kVoiceCount) + " voices are playing; " +
            (oldest ? "the oldest one-shot gives way" : "the new sound is dropped") + " (said once)");
    }
    if (oldest) Release(*oldest);
    return oldest;
}

VoiceHandle AudioMixer::Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                              bool oneShot, VoiceHandle main) {
    if (!clip) return {};
    Voice* voice = nullptr;
    // A handle counts only if its serial and source still match, since the slot may have passed to
    // another sound. On a match the voice keeps its serial, so the handle stays valid after the
    // restart.
    if (!oneShot && main.serial != 0 && main.slot < kVoiceCount) {
        Voice& v = voices_[main.slot];
        if (v.clip && v.serial == main.serial && v.source == source.Id()) voice = &v;
    }
    if (!voice) {
        voice = FreeVoice();
        if (!voice) return {};
        voice->serial = ++lastSerial_;
    }
    voice->clip = std::move(clip);
    voice->position = 0;
    voice->scale = scale;
    voice->source = source.Id();
    voice->oneShot = oneShot;
    ReportSoundPlayed(source.Owner().Name(), voice->clip->Name());
    return VoiceHandle{static_cast<uint32_t>(voice - voices_), voice->serial};
}

// Start numbers voices from 1, so serial 0 marks a slot that no handle can name.
void AudioMixer::Release(Voice& voice) {
    voice.clip.reset();
    voice.serial = 0;
    voice.source = {};
}

void AudioMixer::StopAll(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.clip && v.source == source.Id()) Release(v);
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.clip && v.source == source.Id()) return true;
    return false;
}

int AudioMixer::PlayingCount() const {
    int count = 0;
    for (const Voice& v : voices_)
        if (v.clip) ++count;
    return count;
}

bool AudioMixer::MixVoice(Voice& voice, float gain, bool loop, size_t frames, float* out) const {
    const AudioClip& clip = *voice.clip;
    const size_t length = clip.FrameCount();
    const double end = static_cast<double>(length);
    // A 24000 Hz clip on a 48000 Hz device steps by 0.5; position 1.5 then gives the midpoint of
    // clip frames 1 and 2.
    const double step = static_cast<double>(clip.SampleRate()) / device_->SampleRate();
    const int right = clip.Channels() - 1;  // a mono clip plays its one channel on both sides
    for (size_t f = 0; f < frames; ++f) {
        // Linear steps between the clip's frames when its rate differs from the device's.
        const size_t i = static_cast<size_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(i));
        // The last frame blends into frame 0 when looping and is held otherwise, so no sample past
        // the end is read.
        const size_t j = i + 1 < length ? i + 1 : (loop ? 0 : i);
        const float l = clip.Sample(i, 0) + (clip.Sample(j, 0) - clip.Sample(i, 0)) * t;
        const float r = clip.Sample(i, right) + (clip.Sample(j, right) - clip.Sample(i, right)) * t;
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        voice.position += step;
        if (voice.position >= end) {
            if (!loop) return false;
            // Keeping the overshoot holds the loop in time: in a clip of 100 frames, 100.5 becomes
            // 0.5.
            voice.position = std::fmod(voice.position, end);
        }
    }
    return true;
}

void AudioMixer::Mix(double realSeconds) {
    // A device that keeps time from these seconds would never recover from an infinite or NaN one.
    if (!std::isfinite(realSeconds) || realSeconds < 0) {
        Log("AudioMixer: a frame time of " + std::to_string(realSeconds) + " s mixes nothing");
        return;
    }
    size_t due = device_->FramesWanted(std::min(realSeconds, kMaxFrameSeconds));
    // At 48000 Hz the cap is 12000 frames, mixed as 46 blocks of 256 and one of 224.
    due = std::min(due, static_cast<size_t>(device_->SampleRate() * kMaxFrameSeconds));
    while (due > 0) {
        const size_t frames = std::min(due, kBlockFrames);
        std::fill(block_, block_ + 2 * frames, 0.0f);
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            // The source is read for every block: its volume now, and whether it is still there.
            const auto* source = static_cast<const AudioSource*>(Object::Find(v.source));
            if (!source) {
                Release(v);
                continue;
            }
            const bool loop = !v.oneShot && source->loop;
            if (!MixVoice(v, source->Volume() * v.scale, loop, frames, block_)) Release(v);
        }
        device_->Write(block_, frames);
        due -= frames;
    }
}

}  // namespace sb
