/*
 * Builds a crate or a stack and puts the ExplodeEffect on its root. Box makes the solid part for
 * both: on the root itself for a crate, on three children for a stack, whose root has only a
 * trigger and no body.
 */
#include "content/breakable_prefab.h"

#include <string>

#include "content/shapes.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/scene_object.h"
#include "utility/game_layers.h"

namespace {

using sb::PrimitiveShape;

constexpr float kCrate = 0.9f;
constexpr sb::Color kWood = {0.6f, 0.42f, 0.22f, 1};
constexpr sb::Color kStaticWood = {0.38f, 0.36f, 0.34f, 1};

// A box on its own kinematic body, drawn a shade darker when the sword cannot break it.
void Box(sb::SceneObject& object, float size, bool makeStatic) {
    object.SetLayer(GameLayers::kObject);
    auto& body = object.AddComponent<sb::Body>();
    body.isKinematic = true;
    body.mass = 3;
    auto& volume = object.AddComponent<sb::BoxVolume>();
    // Raised by half its size, so the object's origin lies at the bottom of the box.
    volume.center = {0, size / 2, 0};
    volume.size = {size, size, size};
    AddShape(object, PrimitiveShape::Box, volume.center, volume.size, makeStatic ? kStaticWood : kWood);
}

}  // namespace

ExplodeEffect& BuildBreakable(sb::Scene& scene, sb::SceneObject* parent, const BreakableLayout& layout) {
    const bool stack = layout.kind == BreakableKind::Stack;
    sb::SceneObject& root = MakeChild(scene, stack ? "Stack" : "Crate", parent, layout.position);
    if (!stack) {
        Box(root, kCrate, layout.makeStatic);
    } else {
        root.SetLayer(GameLayers::kObject);
        // The sword and the blasts meet the stack here; the boxes answer to nobody.
        auto& trigger = root.AddComponent<sb::BoxVolume>();
        trigger.isTrigger = true;
        // The trigger spans 0 to 1.8 in height, both rows of boxes, and 2.0 across, while the
        // lower boxes reach 0.92 to each side.
        trigger.center = {0, kCrate, 0};
        trigger.size = {2 * kCrate + 0.2f, 2 * kCrate, kCrate + 0.2f};
        // Two boxes below with a gap of 0.04 between them, and one on top at 0.9, the height of a
        // box.
        const sb::Vec3 places[] = {{-kCrate / 2 - 0.02f, 0, 0}, {kCrate / 2 + 0.02f, 0, 0}, {0, kCrate, 0}};
        for (int i = 0; i < 3; ++i) {
            sb::SceneObject& box = MakeChild(scene, "Box " + std::to_string(i + 1), &root, places[i]);
            Box(box, kCrate, layout.makeStatic);
        }
    }
    auto& breakable = root.AddComponent<ExplodeEffect>();
    // Box uses this flag only for the colour; the effect needs its own copy.
    breakable.makeStatic = layout.makeStatic;
    return breakable;
}
