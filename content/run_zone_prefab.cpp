/*
 * Turns a level layout's run zone into scene objects: the strip trigger comes first, because its
 * object then carries the NoJump and is what the end point is built from.
 */
#include "content/run_zone_prefab.h"

#include <string>

#include "content/zone_trigger.h"

namespace {

constexpr sb::Color kRunStrip = {0.35f, 0.85f, 0.4f, 1};

}  // namespace

NoJump& BuildRunZone(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path, const RunZoneLayout& layout,
                     int number) {
    sb::SceneObject& object =
        BuildZoneTrigger(scene, parent, path, "RunZone " + std::to_string(number), layout.position, kRunStrip);
    auto& zone = object.AddComponent<NoJump>();
    zone.settings = layout.settings;
    zone.end = BuildZoneEnd(scene, object, layout.end);
    return zone;
}
