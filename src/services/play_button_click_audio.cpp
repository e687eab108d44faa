/*
 * Ties a button's click to a sound while the component is enabled. OnCreate looks the button up
 * once, OnEnable registers PlayAudio as a listener and keeps its id, and OnDisable uses that id to
 * take the listener off.
 */
#include "services/play_button_click_audio.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "services/audio_controller.h"

void PlayButtonClickAudio::PlayAudio() {
    if (sb::Prefs().GetInt(IS_SOUND, 0) != 0) return;
    AudioController& audio = AudioController::Instance();
    if (sb::AudioSource* source = audio.buttonAS.Get()) {
        source->Play();
        return;
    }
    if (toldNoClickSource_) return;
    // Set before logging, so a missing source is reported once per component and not on each
    // click.
    toldNoClickSource_ = true;
    sb::Log("PlayButtonClickAudio on '" + Owner().Name() + "': the AudioController on '" + audio.Owner().Name() +
            "' has no buttonAS, so the click is silent");
}

void PlayButtonClickAudio::OnCreate() {
    button = Owner().GetComponent<sb::Button>();
    if (!button)
        sb::Log("PlayButtonClickAudio on '" + Owner().Name() + "': no button on the object, so no click sound");
}

void PlayButtonClickAudio::OnEnable() {
    // The listener lives only while this component is enabled, and OnDisable always runs before it
    // goes, so `this` is never called once gone.
    if (sb::Button* target = button.Get()) listener_ = target->AddListener([this] { PlayAudio(); });
}

void PlayButtonClickAudio::OnDisable() {
    if (sb::Button* target = button.Get(); target && listener_ != 0) target->RemoveListener(listener_);
    // 0 means no listener is held, so a repeated OnDisable removes nothing and the next OnEnable
    // stores a new id.
    listener_ = 0;
}

void PlayButtonClickAudio::RegisterOperations(sb::OperationRegistrar<PlayButtonClickAudio>& ops) {
    ops.Add("PlayAudio", &PlayButtonClickAudio::PlayAudio);
}
