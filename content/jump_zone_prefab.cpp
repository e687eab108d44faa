/*
 * Builds one jump zone: a trigger strip across the path, the DoJump on it and a marked landing
 * point. The strip and the mark share a colour that tells a dash jump from a plain one. The
 * layout's settings are copied to the component, then one of them is overridden.
 */
#include "content/jump_zone_prefab.h"

#include <string>

#include "content/shapes.h"
#include "content/zone_trigger.h"

namespace {

constexpr sb::Color kJumpStrip = {0.3f, 0.65f, 0.95f, 1};
constexpr sb::Color kDashStrip = {0.9f, 0.25f, 0.2f, 1};
constexpr sb::Vec3 kLandingMark{1.2f, 0.02f, 1.2f};

}  // namespace

DoJump& BuildJumpZone(sb::Scene& scene, sb::SceneObject& parent, const sb::SplinePath& path,
                      const JumpZoneLayout& layout, int number) {
    const sb::Color color = layout.settings.enableDashJump ? kDashStrip : kJumpStrip;
    sb::SceneObject& object =
        BuildZoneTrigger(scene, parent, path, "JumpZone " + std::to_string(number), layout.position, color);
    auto& zone = object.AddComponent<DoJump>();
    zone.settings = layout.settings;
    // A spin cut short by the landing would leave the model turned.
    zone.settings.rotateDuration = layout.settings.jumpDuration;

    sb::Transform& end = BuildZoneEnd(scene, object, layout.end);
    // A sphere flattened to a disc, raised by half its height, 0.02 / 2 = 0.01.
    AddShape(end.Owner(), sb::PrimitiveShape::Sphere, {0, kLandingMark.y / 2, 0}, kLandingMark, color);
    zone.end = end;
    return zone;
}
