#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace sb {

/// A sound emitter on a scene object: its own clip, played by Play() as the source's main voice, and
/// any number of one-shots that overlap it. Reports of what played name the source by its object's
/// name. Sounds are not placed in space: every voice plays at its volume on both sides.
///
/// Disabling the source, deactivating its object or destroying it stops all of its voices, one-shots
/// included. A disabled source plays nothing (Play and PlayOneShot say so in the log).
class AudioSource : public ComponentOf<AudioSource> {
public:
    /// The clip Play() plays.
    std::shared_ptr<const AudioClip> clip;
    /// The main voice starts over at the clip's end; read while it plays, so a change takes at once.
    bool loop = false;
    /// Plays `clip` each time the source becomes enabled on an active object: when its scene starts,
    /// when it is added to a live object, when its object is activated again.
    bool playOnAwake = false;

    float Volume() const { return volume_; }
    /// Clamped to 0..1; playing voices take it at once. Not a number is refused with a log line.
    void SetVolume(float volume);

    /// Plays `clip` from the start as the main voice: a voice already playing it starts over, so two
    /// calls never stack. One-shots go on.
    void Play();
    /// Plays `oneShot` once beside whatever the source plays, at the source's volume times
    /// `volumeScale` (clamped to 0..1). The source's volume is read as it plays, so a later change
    /// (down to 0) reaches it.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    /// Stops every voice of the source: the main voice and its one-shots.
    void Stop();
    /// True while any voice of the source plays (the main voice or a one-shot).
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// False, with a log line naming what was asked, when the source cannot play now.
    bool CanPlay(const char* what) const;

    float volume_ = 1;
    VoiceHandle main_;  // the mixer checks that it names a voice of this source, so a copy's is harmless
};

}  // namespace sb
