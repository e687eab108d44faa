#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

/// A drawn shape on its own child object, so that its size never scales the parent (a bone, a
/// checkpoint) or what hangs below it. Named after the parent with ".Mesh".
sb::MeshRenderer& AddShape(sb::SceneObject& parent, sb::PrimitiveShape shape, sb::Vec3 localPosition, sb::Vec3 size,
                           sb::Color color, const std::shared_ptr<sb::Material>& material = nullptr);

/// A new object under `parent` (or at the root) placed at a local position and Euler rotation.
sb::SceneObject& MakeChild(sb::Scene& scene, std::string name, sb::SceneObject* parent, sb::Vec3 localPosition,
                           sb::Vec3 localEuler = {});
