#pragma once

// What the dressing's builders share: one drawn part placed and turned under its piece, and the
// builders of the kinds that have files of their own.

#include <memory>
#include <string>

#include "content/level_layout.h"
#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace DressingParts {

/// A drawn part on a child of `parent`, at a local position and Euler rotation (degrees) and of a
/// size; its colour is `color`, or the shared material's when one is given.
sb::MeshRenderer& Part(sb::SceneObject& parent, const std::string& name, sb::PrimitiveShape shape, sb::Vec3 at,
                       sb::Vec3 euler, sb::Vec3 size, sb::Color color,
                       const std::shared_ptr<sb::Material>& material = nullptr);

/// The tint over a part's own colour, keeping the part's alpha.
inline sb::Color Tinted(sb::Color own, sb::Color tint) {
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a};
}

/// A pop-in's shape (bush, rock, tree or flower), drawn under `piece`, its base at the piece's origin.
void BuildPopInShape(sb::SceneObject& piece, DressingShape shape, sb::Color tint);
/// How far a pop-in of this shape reaches across the ground at scale 1.
float PopInReach(DressingShape shape);

/// The far silhouette (hills, peaks, city or dunes) under `scroll`, which moves it sideways.
void BuildBackdropShape(sb::SceneObject& scroll, DressingShape shape, sb::Color tint);

}  // namespace DressingParts
