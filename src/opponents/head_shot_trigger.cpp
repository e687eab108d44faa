#include "opponents/head_shot_trigger.h"

#include "platform/scene/scene_object.h"

void HeadShotTrigger::OnTriggerEnter(sb::Volume& other) {
    if (other.Owner().CompareTag("Bullet")) headShotFound = true;
}
