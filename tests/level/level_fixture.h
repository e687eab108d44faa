#pragma once

// The game scene as far as the level flow sees it, one world at a time: a level manager with its list of level roots,
// the shared ground and enemy materials, four enemy skins, and the follow camera. Tests adjust it
// inside the scene's builder, before anything wakes, as scene content would be authored.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "level/level.h"
#include "level/level_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "screens/screen_calls.h"
#include "support/fresh_game_run.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// Notes every OnEnable2DLight it hears while enabled, like the light relays of the scene. Its
// execution order decides whether it is enabled before the level manager chooses the level.
template <int Order>
class LightRelay : public sb::ComponentOf<LightRelay<Order>> {
public:
    static constexpr int kExecutionOrder = Order;
    std::vector<bool> heard;

    void OnEnable() override { EventController::OnEnable2DLight.Subscribe(Handler<&LightRelay::Light>(*this)); }
    void OnDisable() override { EventController::OnEnable2DLight.Unsubscribe(Handler<&LightRelay::Light>(*this)); }
    void Light(bool night) { heard.push_back(night); }
};
using EarlyRelay = LightRelay<-100>;
using Relay = LightRelay<0>;

struct LevelScene {
    LevelScene() {
        for (int s = 0; s < 4; ++s) skins.push_back(Skin("skin" + std::to_string(s)));
    }

    static std::shared_ptr<const sb::Texture> Skin(std::string name) {
        auto texture = std::make_shared<sb::Texture>();
        texture->name = std::move(name);
        return texture;
    }

    FreshGameRun fresh;  // first, so that the run state is put back after the world has gone
    sb::LogCapture log;  // before the world, so that its teardown is captured too
    sb::World world;
    std::shared_ptr<sb::Material> ground = std::make_shared<sb::Material>();
    std::shared_ptr<sb::Material> enemy = std::make_shared<sb::Material>();
    std::vector<std::shared_ptr<const sb::Texture>> skins;
    sb::Scene* scene = nullptr;
    LevelManager* manager = nullptr;
    sb::VirtualCamera* camera = nullptr;
    std::vector<Level*> levels;

    /// Builds the scene with `count` level roots, authored inactive, and lets `author` change any of
    /// it before it wakes.
    void Play(int count, const std::function<void()>& author = {}) {
        world.CreateScene("game", [&](sb::Scene& built) {
            scene = &built;
            camera = &built.CreateObject("Follow camera").AddComponent<sb::VirtualCamera>();
            manager = &built.CreateObject("Levels").AddComponent<LevelManager>();
            manager->cvm = *camera;
            manager->groundMat = ground;
            manager->enemyMat = enemy;
            manager->enemyTextures = skins;
            for (int i = 0; i < count; ++i) {
                sb::SceneObject& root = built.CreateObject("Level " + std::to_string(i + 1));
                root.SetActive(false);
                Level& level = root.AddComponent<Level>();
                levels.push_back(&level);
                manager->levels.emplace_back(level);
            }
            if (author) author();
        });
    }

    /// The list entries whose roots are active.
    std::vector<int> ActiveEntries() const {
        std::vector<int> active;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i]->Owner().ActiveSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
};
