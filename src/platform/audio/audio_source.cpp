/*
 * Checks each request to play on behalf of a scene object and passes it to the world's AudioMixer,
 * which holds the voices. The source itself keeps only its volume, which the mixer reads while
 * mixing, and main_, the handle that lets the next Play restart the same voice.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

void AudioSource::SetVolume(float volume) {
    // NaN must be caught first, because std::clamp would hand it back unchanged; an infinite
    // volume clamps to 0 or 1.
    if (std::isnan(volume)) {
        Log("AudioSource '" + Owner().Name() + "': volume is not a number; it stays " + std::to_string(volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log("AudioSource '" + Owner().Name() + "': " + what + " ignored: the source is disabled or its object inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log("AudioSource '" + Owner().Name() + "': Play ignored: the source has no clip");
        return;
    }
    main_ = GetWorld().System<AudioMixer>().Start(*this, clip, 1, false, main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log("AudioSource '" + Owner().Name() + "': PlayOneShot ignored: no clip given");
        return;
    }
    if (std::isnan(volumeScale)) {
        Log("AudioSource '" + Owner().Name() + "': PlayOneShot of '" + oneShot->Name() +
            "' ignored: the volume scale is not a number");
        return;
    }
    // The handle is dropped: Stop finds one-shots by their source's id.
    GetWorld().System<AudioMixer>().Start(*this, std::move(oneShot), std::clamp(volumeScale, 0.0f, 1.0f), true);
}

void AudioSource::Stop() {
    // With no mixer in the world there is no voice to stop, hence FindSystem and the null check.
    if (AudioMixer* mixer = GetWorld().FindSystem<AudioMixer>()) mixer->StopAll(*this);
    main_ = {};
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = GetWorld().FindSystem<AudioMixer>();
    return mixer && mixer->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    // The clip is tested here too, so enabling a source without one does not log a refused Play.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace sb
