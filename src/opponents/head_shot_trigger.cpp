/*
 * Latches headShotFound on a bullet-tagged contact, for later body hits.
 */
#include "opponents/head_shot_trigger.h"

#include "platform/scene/scene_object.h"
#include "utility/game_tags.h"

void HeadShotTrigger::OnTriggerEnter(sb::Volume& other) {
    if (other.Owner().CompareTag(GameTags::kBullet)) headShotFound = true;
}
