#include "content/zone_trigger.h"

#include "content/level_layout.h"
#include "content/shapes.h"
#include "platform/physics/volume.h"

namespace {

// Across the path and beyond it on both sides; tall enough for the running figure, shallow along
// the path so that leaving it is a clear moment.
constexpr sb::Vec3 kTriggerSize{2 * kZoneReach + 1, 3, 1};
// The layout checks count on the runner being in the trigger only this near its position.
static_assert(kTriggerSize.z / 2 < kZoneTriggerReach);
constexpr sb::Vec3 kStripSize{2 * kZoneReach, 0.02f, 0.3f};

}  // namespace

sb::Quat AlongPath(const sb::SplinePath& path, sb::Vec3 at) {
    const sb::Vec3 along = path.TangentAt(path.NearestDistance(at));
    return sb::LookRotation(sb::Normalized(sb::Vec3{along.x, 0, along.z}));
}

sb::SceneObject& BuildZoneTrigger(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path,
                                  std::string name, sb::Vec3 position, sb::Color color) {
    sb::SceneObject& zone = MakeChild(scene, std::move(name), &parent, position);
    zone.GetTransform().SetRotation(AlongPath(path, position));
    auto& trigger = zone.AddComponent<sb::BoxVolume>();
    trigger.isTrigger = true;
    trigger.center = {0, kTriggerSize.y / 2, 0};
    trigger.size = kTriggerSize;
    AddShape(zone, sb::PrimitiveShape::Box, {0, kStripSize.y / 2, 0}, kStripSize, color);
    return zone;
}

sb::Transform& BuildZoneEnd(sb::Scene& scene, sb::SceneObject& zone, sb::Vec3 end) {
    sb::Transform& point = MakeChild(scene, "End", &zone, {}).GetTransform();
    point.SetPosition(end);
    return point;
}
