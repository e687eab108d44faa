#pragma once

#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/label.h"

/// The end of a level part: a trigger on the path that, when the player runs into it, records where
/// a replay after a failure starts and tells the HUD. An ordinary one swings, rings and shows its
/// text; the last one of a level is hidden and silent.
class CheckPoint : public sb::ComponentOf<CheckPoint> {
public:
    sb::Ref<sb::Transform> shell;
    sb::Ref<sb::Transform> bell;
    sb::Ref<sb::Label> text;
    /// Where the player stands when the scene is reloaded after a failure.
    sb::Ref<sb::Transform> playerPos;
    bool lastCheckPoint = false;
    /// Reached in this attempt.
    bool activated = false;

    /// Hides the marker; the trigger stays.
    void SetLastCheckPoint();

    void OnStart() override;
    void OnTriggerEnter(sb::Volume& other) override;

private:
    /// The marker's parts swing, the bell rings and the text rises and fades.
    void Celebrate();

    sb::MissingReferences missing_;
};
