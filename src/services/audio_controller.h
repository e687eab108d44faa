#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/operations.h"
#include "platform/scene/ref.h"
#include "utility/singleton.h"

using AudioClipList = std::vector<std::shared_ptr<const sb::AudioClip>>;

/// Every game sound: one source per kind of sound and, for most kinds, clips of which each play
/// picks one at random. It survives scene loads; the background music is its `musicBG` source,
/// which plays as the scene sets it up.
class AudioController : public Ozmir::Scripts::Singleton<AudioController> {
public:
    sb::Ref<sb::AudioSource> footstep;
    AudioClipList footstepClips;
    AudioClipList slowmoClips;
    AudioClipList slashClips;
    AudioClipList throwClips;
    AudioClipList hitClips;
    AudioClipList bossLaughClips;
    AudioClipList headshotClips;
    sb::Ref<sb::AudioSource> landing;
    sb::Ref<sb::AudioSource> checkpoint;
    sb::Ref<sb::AudioSource> playerDead;
    sb::Ref<sb::AudioSource> slowMo;
    sb::Ref<sb::AudioSource> slash;
    sb::Ref<sb::AudioSource> throwBlade;
    sb::Ref<sb::AudioSource> hit;
    sb::Ref<sb::AudioSource> bossLaugh;
    sb::Ref<sb::AudioSource> headShot;
    sb::Ref<sb::AudioSource> buttonAS;
    sb::Ref<sb::AudioSource> musicBG;

    // A random clip of the list, once, over whatever the source plays.
    void PlayFootStep();
    void PlaySlowMoAudio();
    void PlaySlashAudio();
    void PlayThrowBladeAudio();
    void PlayHitAudio();
    void PlayBossLaughAudio();
    void PlayHeadshotAudio();
    // The source's own clip, from the start.
    void PlayLandingAudio();
    void PlayCheckpointAudio();
    void PlayPlayerDeadAudio();

    /// Silences the footsteps (the level is complete).
    void Mute();
    /// Gives the footsteps back the volume they had before Mute (a new level starts).
    void RestoreFootStep();

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterOperations(sb::OperationRegistrar<AudioController>& ops);

private:
    void PlayRandom(const sb::Ref<sb::AudioSource>& source, const char* sourceField, const AudioClipList& clips,
                    const char* clipsField);
    void PlayOwnClip(const sb::Ref<sb::AudioSource>& source, const char* sourceField);

    sb::MissingReferences missing_;
    bool footstepMuted_ = false;
    float footstepVolumeBeforeMute_ = 1;
};
