#include "services/audio_controller.h"

#include <string>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"

namespace {
const char* const kFieldNames[] = {
    "footstep",      "landing",     "checkpoint", "playerDead", "slowMo",         "slash",
    "throwBlade",    "hit",         "bossLaugh",  "headShot",   "footstepClips",  "slowmoClips",
    "slashClips",    "throwClips",  "hitClips",   "bossLaughClips", "headshotClips",
};
}  // namespace

void AudioController::PlayFootStep() { PlayRandom(footstep, Field::footstep, footstepClips, Field::footstepClips); }
void AudioController::PlaySlowMoAudio() { PlayRandom(slowMo, Field::slowMo, slowmoClips, Field::slowmoClips); }
void AudioController::PlaySlashAudio() { PlayRandom(slash, Field::slash, slashClips, Field::slashClips); }
void AudioController::PlayThrowBladeAudio() {
    PlayRandom(throwBlade, Field::throwBlade, throwClips, Field::throwClips);
}
void AudioController::PlayHitAudio() { PlayRandom(hit, Field::hit, hitClips, Field::hitClips); }
void AudioController::PlayBossLaughAudio() {
    PlayRandom(bossLaugh, Field::bossLaugh, bossLaughClips, Field::bossLaughClips);
}
void AudioController::PlayHeadshotAudio() {
    PlayRandom(headShot, Field::headShot, headshotClips, Field::headshotClips);
}

void AudioController::PlayLandingAudio() { PlayOwnClip(landing, Field::landing); }
void AudioController::PlayCheckpointAudio() { PlayOwnClip(checkpoint, Field::checkpoint); }
void AudioController::PlayPlayerDeadAudio() { PlayOwnClip(playerDead, Field::playerDead); }

void AudioController::Mute() {
    sb::AudioSource* source = Needed(footstep, Field::footstep);
    if (!source) return;
    // A second level end before the next level must not take 0 for the volume to give back.
    if (!footstepMuted_) {
        footstepVolumeBeforeMute_ = source->Volume();
        footstepMuted_ = true;
    }
    source->SetVolume(0);
}

void AudioController::RestoreFootStep() {
    if (!footstepMuted_) return;  // nothing was taken away: the volume stays as it is
    sb::AudioSource* source = Needed(footstep, Field::footstep);
    if (!source) return;
    source->SetVolume(footstepVolumeBeforeMute_);
    footstepMuted_ = false;
}

void AudioController::OnCreate() { Singleton::OnCreate(); }

void AudioController::OnEnable() {
    // A copy that a reloaded scene brings is on its way out: only the kept controller listens.
    if (Existing() != this) return;
    EventController::OnLevelComplete.Subscribe(Handler<&AudioController::Mute>(*this));
}

void AudioController::OnDisable() {
    // Removes this controller's own subscription only; a copy that never subscribed removes nothing.
    EventController::OnLevelComplete.Unsubscribe(Handler<&AudioController::Mute>(*this));
}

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

void AudioController::PlayRandom(const sb::Ref<sb::AudioSource>& source, Field sourceField,
                                 const AudioClipList& clips, Field clipsField) {
    sb::AudioSource* emitter = Needed(source, sourceField);
    if (!emitter) return;
    if (clips.empty()) {
        ReportOnce(clipsField, "is empty, so its sounds are skipped");
        return;
    }
    const int index = sb::GlobalRandom().Range(0, static_cast<int>(clips.size()));
    emitter->PlayOneShot(clips[static_cast<size_t>(index)]);
}

void AudioController::PlayOwnClip(const sb::Ref<sb::AudioSource>& source, Field sourceField) {
    if (sb::AudioSource* emitter = Needed(source, sourceField)) emitter->Play();
}

sb::AudioSource* AudioController::Needed(const sb::Ref<sb::AudioSource>& source, Field field) {
    sb::AudioSource* emitter = source.Get();
    if (!emitter) ReportOnce(field, "is missing, so its sounds are skipped");
    return emitter;
}

void AudioController::ReportOnce(Field field, const char* problem) {
    const unsigned bit = 1u << static_cast<int>(field);
    if (reported_ & bit) return;
    reported_ |= bit;
    sb::Log("AudioController on '" + Owner().Name() + "': " + kFieldNames[static_cast<int>(field)] + " " + problem);
}
