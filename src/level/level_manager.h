#pragma once

#include <memory>
#include <vector>

#include "level/level.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

/// Chooses the level of this attempt when the scene is created: the stored level number picks one
/// of `levels` (the list repeats after its end), and the scene takes its day or night look, ground
/// tint, camera width and enemy skin.
class LevelManager : public sb::ComponentOf<LevelManager> {
public:
    static constexpr int kExecutionOrder = -50;
    /// Preference key of the stored 1-based level number.
    static constexpr const char* LevelKey = "LevelKey";

    /// The manager of the loaded scene.
    static sb::Ref<LevelManager> Instance;

    sb::Ref<sb::VirtualCamera> cvm;
    std::vector<sb::Ref<sb::SceneObject>> dayObjects;
    std::vector<sb::Ref<sb::SceneObject>> nightObjects;
    sb::Color dayGroundColor = sb::Color::White();
    sb::Color nightGroundColor = sb::Color::White();
    std::shared_ptr<sb::Material> groundMat;
    std::shared_ptr<sb::Material> enemyMat;
    /// Enemy skins; at least 4.
    std::vector<std::shared_ptr<const sb::Texture>> enemyTextures;
    /// Every level in play order; at least one.
    std::vector<sb::Ref<Level>> levels;
    /// The level of this attempt.
    sb::Ref<Level> currentLevel;
    /// The entry the stored level picked when it is refused: then no level is played, the player
    /// stays still and the home screen says the level could not be loaded.
    sb::Ref<Level> refusedLevel;

    void OnCreate() override;
    void OnStart() override;

private:
    /// The stored level number, written as 1 when absent or unusable.
    int StoredLevelNumber();
    /// The day or night look of the chosen level: object lists and ground tint.
    void ApplyLook(const Level& level);
    /// The enemy skin of list entry `index`.
    void ApplySkin(int index);

    sb::MissingReferences missing_;
};
