#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"

/// Gives the button on its object a click sound: the audio controller's `buttonAS`, unless the
/// stored "isSound" says the sound is off.
class PlayButtonClickAudio : public sb::ComponentOf<PlayButtonClickAudio> {
public:
    /// Preference read before each click sound; only 0 (or absent) sounds.
    static constexpr const char* IS_SOUND = "isSound";

    /// Plays the click from the start, when "isSound" is 0.
    void PlayAudio();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void RegisterOperations(sb::OperationRegistrar<PlayButtonClickAudio>& ops);

private:
    sb::Ref<sb::Button> button;
    sb::ListenerId listener_ = 0;
    bool toldNoClickSource_ = false;
};
