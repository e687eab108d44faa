/*
 * Plays the game's sounds from the sources and clip lists held in its fields. The public play
 * methods are thin wrappers: kinds with a clip list go through PlayRandom, the others through
 * PlayOwnClip, and both skip the sound when the source is missing. Mute and RestoreFootStep work
 * as a pair through footstepMuted_ and the saved volume, and Mute also runs on the level-complete
 * event while the kept controller is enabled.
 */
#include "services/audio_controller.h"

#include <string>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"

void AudioController::PlayFootStep() { PlayRandom(footstep, "footstep", footstepClips, "footstepClips"); }
void AudioController::PlaySlowMoAudio() { PlayRandom(slowMo, "slowMo", slowmoClips, "slowmoClips"); }
void AudioController::PlaySlashAudio() { PlayRandom(slash, "slash", slashClips, "slashClips"); }
void AudioController::PlayThrowBladeAudio() { PlayRandom(throwBlade, "throwBlade", throwClips, "throwClips"); }
void AudioController::PlayHitAudio() { PlayRandom(hit, "hit", hitClips, "hitClips"); }
void AudioController::PlayBossLaughAudio() { PlayRandom(bossLaugh, "bossLaugh", bossLaughClips, "bossLaughClips"); }
void AudioController::PlayHeadshotAudio() { PlayRandom(headShot, "headShot", headshotClips, "headshotClips"); }

void AudioController::PlayLandingAudio() { PlayOwnClip(landing, "landing"); }
void AudioController::PlayCheckpointAudio() { PlayOwnClip(checkpoint, "checkpoint"); }
void AudioController::PlayPlayerDeadAudio() { PlayOwnClip(playerDead, "playerDead"); }

void AudioController::Mute() {
    sb::AudioSource* source = missing_.Need(footstep, *this, "footstep");
    if (!source) return;
    // A second level end before the next level must not take 0 for the volume to give back.
    if (!footstepMuted_) {
        // With a volume of 0.8, the first Mute saves 0.8 and sets 0; a second one skips this
        // block, so RestoreFootStep still gives back 0.8.
        footstepVolumeBeforeMute_ = source->Volume();
        footstepMuted_ = true;
    }
    source->SetVolume(0);
}

void AudioController::RestoreFootStep() {
    if (!footstepMuted_) return;  // nothing was taken away: the volume stays as it is
    sb::AudioSource* source = missing_.Need(footstep, *this, "footstep");
    // Returns with the flag still set, so the saved volume is kept for a later call that finds the
    // source.
    if (!source) return;
    source->SetVolume(footstepVolumeBeforeMute_);
    footstepMuted_ = false;
}

void AudioController::OnEnable() {
    // A copy that a reloaded scene brings is on its way out: only the kept controller listens.
    if (Existing() != this) return;
    // OnDisable has to build its handler from the same method and object, since that pair is what
    // identifies the subscription.
    EventController::OnLevelComplete.Subscribe(Handler<&AudioController::Mute>(*this));
}

void AudioController::OnDisable() {
    // Removes this controller's own subscription only; a copy that never subscribed removes nothing.
    EventController::OnLevelComplete.Unsubscribe(Handler<&AudioController::Mute>(*this));
}

// The strings are the registered names and stand apart from the C++ names: renaming a method does
// not require a new string. PlayRandom and PlayOwnClip need arguments and are not registered.
void AudioController::RegisterOperations(sb::OperationRegistrar<AudioController>& ops) {
    ops.Add("PlayFootStep", &AudioController::PlayFootStep)
        .Add("PlaySlowMoAudio", &AudioController::PlaySlowMoAudio)
        .Add("PlaySlashAudio", &AudioController::PlaySlashAudio)
        .Add("PlayThrowBladeAudio", &AudioController::PlayThrowBladeAudio)
        .Add("PlayHitAudio", &AudioController::PlayHitAudio)
        .Add("PlayBossLaughAudio", &AudioController::PlayBossLaughAudio)
        .Add("PlayHeadshotAudio", &AudioController::PlayHeadshotAudio)
        .Add("PlayLandingAudio", &AudioController::PlayLandingAudio)
        .Add("PlayCheckpointAudio", &AudioController::PlayCheckpointAudio)
        .Add("PlayPlayerDeadAudio", &AudioController::PlayPlayerDeadAudio)
        .Add("Mute", &AudioController::Mute)
        .Add("RestoreFootStep", &AudioController::RestoreFootStep);
}

void AudioController::PlayRandom(const sb::Ref<sb::AudioSource>& source, const char* sourceField,
                                 const AudioClipList& clips, const char* clipsField) {
    sb::AudioSource* emitter = missing_.Need(source, *this, sourceField);
    if (!emitter) return;
    if (clips.empty()) {
        // An empty list must stop here, because there is no valid index to draw from it.
        missing_.Report(*this, clipsField, std::string(clipsField) + " is empty, so its sounds are skipped");
        return;
    }
    // The upper end is exclusive, which the direct indexing below relies on: three clips give 0, 1
    // or 2. The same clip may come up twice in a row.
    const int index = sb::GlobalRandom().Range(0, static_cast<int>(clips.size()));
    emitter->PlayOneShot(clips[static_cast<size_t>(index)]);
}

void AudioController::PlayOwnClip(const sb::Ref<sb::AudioSource>& source, const char* sourceField) {
    if (sb::AudioSource* emitter = missing_.Need(source, *this, sourceField)) emitter->Play();
}
