#include "level/checkpoint.h"

#include <vector>

#include "events/event_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"
#include "utility/game_tags.h"

namespace {

// The marker's swing about its own x axis: a turn by `angle`, a swing to the other side and back,
// then a settle onto where it started. 0.8 s of game time in all.
void Swing(sb::Transform& part, float angle) {
    sb::NewSequence()
        .Append(sb::RotateBy(part, {angle, 0, 0}, 0.15f, sb::RotateAbout::OwnAxes).SetEase(sb::Ease::Linear))
        .Append(sb::RotateBy(part, {-2 * angle, 0, 0}, 0.2f, sb::RotateAbout::OwnAxes)
                    .SetEase(sb::Ease::Linear)
                    .SetLoops(2, sb::LoopKind::Yoyo))
        .Append(sb::RotateBy(part, {-angle, 0, 0}, 0.25f, sb::RotateAbout::OwnAxes).SetEase(sb::Ease::OutSine))
        .SetTarget(part);
}

}  // namespace

void CheckPoint::OnStart() {
    if (lastCheckPoint) SetLastCheckPoint();
}

void CheckPoint::SetLastCheckPoint() {
    lastCheckPoint = true;
    // The trigger is on the root and stays; every part of the marker hangs below it.
    const std::vector<sb::Transform*> children = GetTransform().Children();
    for (sb::Transform* child : children) child->Owner().SetActive(false);
}

void CheckPoint::OnTriggerEnter(sb::Volume& other) {
    if (activated || !other.Owner().CompareTag(GameTags::kPlayer)) return;
    activated = true;
    if (missing_.Have(static_cast<bool>(playerPos), *this, "playerPos"))
        PlayerController::PlayerPos = playerPos->Position();
    EventController::OnLevelPartCompleteCalled();
    if (lastCheckPoint) return;
    Celebrate();
}

void CheckPoint::Celebrate() {
    AudioController& audio = AudioController::Instance();
    if (audio.checkpoint)
        audio.checkpoint->Play();
    else
        missing_.Report(*this, "checkpoint", "AudioController has no checkpoint source");

    if (missing_.Have(static_cast<bool>(shell), *this, "shell")) Swing(*shell, -15);
    if (missing_.Have(static_cast<bool>(bell), *this, "bell")) Swing(*bell, 8);

    if (!missing_.Have(static_cast<bool>(text), *this, "text")) return;
    text->Owner().SetActive(true);
    sb::LocalMoveAxisTo(text->GetTransform(), sb::TweenAxis::Y, 4, 1.5f);
    sb::FadeTo(*text, 0, 0.4f).SetDelay(1);
}
