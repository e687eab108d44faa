#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

/// The colours of the player and what it carries.
namespace PlayerLook {
inline constexpr sb::Color kSkin = {0.93f, 0.76f, 0.62f, 1};
inline constexpr sb::Color kSuit = {0.12f, 0.13f, 0.18f, 1};
inline constexpr sb::Color kBelt = {0.75f, 0.12f, 0.1f, 1};
inline constexpr sb::Color kSteel = {0.8f, 0.84f, 0.9f, 1};
}  // namespace PlayerLook

/// How a figure is drawn: its colours, and the material of its suit (null: the suit's own colour).
/// The enemies and hostages are the same figure in other clothes.
struct FigureLook {
    sb::Color skin = PlayerLook::kSkin;
    sb::Color suit = PlayerLook::kSuit;
    sb::Color belt = PlayerLook::kBelt;
    std::shared_ptr<sb::Material> suitMaterial = nullptr;
};

/// The bones of the figure that the player's controller is given.
struct PlayerFigure {
    sb::SceneObject* model;
    sb::SceneObject* hips;
    sb::SceneObject* spine;
    sb::SceneObject* neck;
    sb::SceneObject* foreArmRight;
};

/// The player's low-poly figure under `root`: a "Model" holding a bone hierarchy (hips, spine, neck,
/// head, arms, legs; names in player_rig.h) drawn with boxes, spheres and capsules, feet at the
/// model's origin, facing +z. Each joint bone sits where it turns, its limb hanging below it. The
/// hips, spine, head, upper arms and upper legs carry the ragdoll: kinematic bodies joined to their
/// parent bones, with volumes that stay off until the player dies.
PlayerFigure BuildPlayerFigure(sb::Scene& scene, sb::SceneObject& root, const FigureLook& look = {});
