/*
 * Builds the audio controller's object tree from a table. Each row of kSources ties a controller
 * field to a child object's name, an optional clip and a volume, and BuildAudioController walks
 * the rows, creating one source per child and storing it in the field. The music flags and clip
 * lists follow, and the root is switched on last. A further source needs a field in
 * AudioController and a row here.
 */
#include "content/audio_controller_prefab.h"

#include <memory>
#include <utility>

#include "content/sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace {

struct SourceSetting {
    // A pointer to member, so that one loop can fill a different field of the controller for each
    // row.
    sb::Ref<sb::AudioSource> AudioController::*field;
    const char* name;
    GameSounds::Clip GameSounds::*ownClip;  // null for sources that only play one-shots
    float volume;
};

// Footsteps sit under everything else; the music stays behind the effects.
constexpr SourceSetting kSources[] = {
    {&AudioController::footstep, "footstep", nullptr, 0.6f},
    {&AudioController::landing, "landing", &GameSounds::landing, 0.9f},
    {&AudioController::checkpoint, "checkpoint", &GameSounds::checkpoint, 0.8f},
    {&AudioController::playerDead, "playerDead", &GameSounds::playerDead, 1.0f},
    {&AudioController::slowMo, "slowMo", nullptr, 0.8f},
    {&AudioController::slash, "slash", nullptr, 0.9f},
    {&AudioController::throwBlade, "throwBlade", nullptr, 0.8f},
    {&AudioController::hit, "hit", nullptr, 1.0f},
    {&AudioController::bossLaugh, "bossLaugh", nullptr, 1.0f},
    {&AudioController::headShot, "headShot", nullptr, 1.0f},
    {&AudioController::buttonAS, "buttonAS", &GameSounds::buttonClick, 0.8f},
    {&AudioController::musicBG, "musicBG", &GameSounds::music, 0.35f},
};

}  // namespace

AudioController& BuildAudioController(sb::Scene& scene) {
    const GameSounds& sounds = GameSoundClips();
    sb::SceneObject& root = scene.CreateObject("AudioController");
    // Asleep while it is put together, so that it wakes whole even when built outside a scene load.
    root.SetActive(false);
    AudioController& audio = root.AddComponent<AudioController>();
    for (const SourceSetting& setting : kSources) {
        sb::SceneObject& child = scene.CreateObject(setting.name, &root.GetTransform());
        sb::AudioSource& source = child.AddComponent<sb::AudioSource>();
        // With a null ownClip the source's clip is left untouched: the slash row sets only a
        // volume of 0.9, and its sounds go into slashClips below.
        if (setting.ownClip) source.clip = sounds.*setting.ownClip;
        source.SetVolume(setting.volume);
        audio.*setting.field = source;
    }
    // Has to come after the loop, which is what points musicBG at its source, and before the root
    // is activated, so that playOnAwake is already set when the source wakes.
    audio.musicBG->loop = true;
    audio.musicBG->playOnAwake = true;

    audio.footstepClips = sounds.footsteps;
    audio.slowmoClips = sounds.slowMo;
    audio.slashClips = sounds.slashes;
    audio.throwClips = sounds.throws;
    audio.hitClips = sounds.hits;
    audio.bossLaughClips = sounds.bossLaughs;
    audio.headshotClips = sounds.headShots;
    root.SetActive(true);
    return audio;
}
