#pragma once

// The game scene as the screens see it, at build index 0 so that the buttons can reload it: a
// canvas with home, the 15-slot strip, the HUD (level text, part dots, six star icons, the tutorial's
// two frames, the boss title and bar), both result screens with their button, the menus' labels,
// and a level manager with a short list of levels. Each load builds it afresh and points the
// handles below at the new objects.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "events/event_controller.h"
#include "level/level.h"
#include "level/level_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "screens/in_game_ui.h"
#include "screens/screen_changes.h"
#include "screens/ui_controller.h"
#include "support/fresh_game_run.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

struct ScreensSetup {
    /// Parts of each list entry, and which entries are boss levels.
    std::vector<int> segments{2, 3, 1};
    std::vector<bool> boss{false, false, true};
    int dots = 5;
    /// Whether the level manager and its levels are made before the screens or after them.
    bool levelsFirst = true;
};

struct ScreensScene {
    FreshGameRun fresh;  // first, so that the run state is put back after the world has gone
    sb::LogCapture log;  // before the world, so that its teardown is captured too
    sb::World world;
    ScreensSetup setup;
    /// Every screen change told, as "home+" / "home-".
    std::vector<std::string> screens;
    int loads = 0;

    // The objects of the latest load.
    UIController* menus = nullptr;
    InGameUI* hud = nullptr;
    LevelManager* manager = nullptr;
    sb::CanvasGroup *home = nullptr, *progression = nullptr, *ingame = nullptr, *levelFailed = nullptr,
                    *levelComplete = nullptr, *sideStar = nullptr, *bossBar = nullptr;
    sb::Label *killCount = nullptr, *moneyLevel = nullptr, *totalMoney = nullptr, *levelText = nullptr;
    std::vector<sb::Label*> levelLabels;
    std::vector<sb::Image*> slots, dots;
    /// Each star icon's scaled graphic (its second child).
    std::vector<sb::Transform*> stars;
    sb::Transform* tutorial = nullptr;
    sb::Image *bossTitle = nullptr, *bossHealth = nullptr;
    sb::Button *retry = nullptr, *next = nullptr;

    static sb::Sprite Named(const char* name) {
        sb::Sprite sprite;
        sprite.name = name;
        return sprite;
    }

    ScreensScene() {
        ScreenChanges::SetListener([this](std::string_view screen, bool shown) {
            screens.push_back(std::string(screen) + (shown ? "+" : "-"));
        });
    }

    void Play(ScreensSetup with = {}) {
        setup = std::move(with);
        world.SetBuildList({{"game", [this](sb::Scene& scene) { Build(scene); }}});
        world.LoadScene(0);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
    /// Frames of real time, at least `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.999f)); }

    /// A tap on a button: down in one frame, up in the next.
    void Tap(const sb::Button& button) {
        const sb::Vec3 at = button.GetTransform().Position();
        world.Input().Press({at.x, at.y});
        Frames(1);
        world.Input().Release({at.x, at.y});
        Frames(1);
    }

    std::vector<std::string> SlotSprites() const {
        std::vector<std::string> names;
        for (const sb::Image* slot : slots) names.push_back(slot->sprite.name);
        return names;
    }
    std::vector<bool> DotsActive() const {
        std::vector<bool> on;
        for (const sb::Image* dot : dots) on.push_back(dot->Owner().ActiveSelf());
        return on;
    }
    std::vector<std::string> DotSprites() const {
        std::vector<std::string> names;
        for (const sb::Image* dot : dots) names.push_back(dot->sprite.name);
        return names;
    }
    std::vector<float> StarScales() const {
        std::vector<float> scales;
        for (const sb::Transform* star : stars) scales.push_back(star->LocalScale().x);
        return scales;
    }
    int LogCount(std::string_view text) const {
        int count = 0;
        for (const std::string& line : log.Lines()) count += line.find(text) != std::string::npos;
        return count;
    }

private:
    sb::Scene* scene_ = nullptr;

    sb::SceneObject& Element(const std::string& name, sb::Transform& parent, sb::Vec2 position = {},
                             sb::Vec2 size = {1080, 1920}) {
        sb::SceneObject& o = scene_->CreateObject(name, &parent);
        sb::UiRect& rect = o.AddComponent<sb::UiRect>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return o;
    }
    sb::CanvasGroup& Group(const std::string& name, sb::Transform& parent) {
        return Element(name, parent).AddComponent<sb::CanvasGroup>();
    }
    sb::Label& Text(const std::string& name, sb::Transform& parent) {
        return Element(name, parent, {}, {200, 50}).AddComponent<sb::Label>();
    }

    void BuildLevels() {
        manager = &scene_->CreateObject("Levels").AddComponent<LevelManager>();
        for (size_t i = 0; i < setup.segments.size(); ++i) {
            sb::SceneObject& root = scene_->CreateObject("Level " + std::to_string(i + 1));
            root.SetActive(false);
            Level& level = root.AddComponent<Level>();
            level.segment = setup.segments[i];
            level.isBossLevel = i < setup.boss.size() && setup.boss[i];
            manager->levels.emplace_back(level);
        }
    }

    void Build(sb::Scene& scene) {
        scene_ = &scene;
        ++loads;
        if (setup.levelsFirst) BuildLevels();
        sb::Canvas& canvas = scene.CreateObject("Canvas").AddComponent<sb::Canvas>();
        canvas.SetReferenceSize({1080, 1920});
        sb::Transform& root = canvas.GetTransform();

        home = &Group("Home", root);
        progression = &Group("Progression", root);
        slots.clear();
        for (int j = 0; j < UIController::kSlotCount; ++j) {
            sb::SceneObject& slot = Element("Slot " + std::to_string(j), progression->GetTransform(), {}, {60, 60});
            slots.push_back(&Element("Icon", slot.GetTransform(), {}, {60, 60}).AddComponent<sb::Image>());
        }

        ingame = &Group("Ingame", root);
        sb::Transform& hudRoot = ingame->GetTransform();
        levelText = &Text("Level text", hudRoot);
        dots.clear();
        for (int i = 0; i < setup.dots; ++i)
            dots.push_back(&Element("Dot " + std::to_string(i), hudRoot, {}, {20, 20}).AddComponent<sb::Image>());
        sideStar = &Group("Side star", hudRoot);
        sb::SceneObject& icons = Element("Icons", sideStar->GetTransform());
        stars.clear();
        for (int i = 0; i < InGameUI::kStarCount; ++i) {
            sb::SceneObject& icon = Element("Star " + std::to_string(i), icons.GetTransform(), {}, {40, 40});
            Element("Back", icon.GetTransform(), {}, {40, 40}).AddComponent<sb::Image>();
            stars.push_back(&Element("Star", icon.GetTransform(), {}, {40, 40}).GetTransform());
        }
        tutorial = &Element("Tutorial", hudRoot).GetTransform();
        Element("Frame 0", *tutorial);
        Element("Frame 1", *tutorial);
        bossTitle = &Element("Boss title", hudRoot).AddComponent<sb::Image>();
        bossTitle->Owner().SetActive(false);
        bossBar = &Group("Boss bar", hudRoot);
        bossBar->SetAlpha(0);
        bossHealth = &Element("Boss health", bossBar->GetTransform()).AddComponent<sb::Image>();

        levelFailed = &Group("Level failed", root);
        retry = &Element("Retry", levelFailed->GetTransform(), {0, -300}, {300, 120}).AddComponent<sb::Button>();
        retry->Owner().AddComponent<sb::Image>();
        levelComplete = &Group("Level complete", root);
        levelComplete->SetAlpha(0);
        levelComplete->interactable = false;
        next = &Element("Next", levelComplete->GetTransform(), {0, 300}, {300, 120}).AddComponent<sb::Button>();
        next->Owner().AddComponent<sb::Image>();
        levelLabels = {&Text("Failed level", levelFailed->GetTransform()),
                       &Text("Complete level", levelComplete->GetTransform())};
        killCount = &Text("Kill count", hudRoot);
        moneyLevel = &Text("Money level", hudRoot);
        totalMoney = &Text("Total money", home->GetTransform());

        hud = &ingame->Owner().AddComponent<InGameUI>();
        hud->currentCheckPoint = Named("part done");
        hud->levelText = *levelText;
        for (sb::Image* dot : dots) hud->levels.emplace_back(*dot);
        hud->sideStar = *sideStar;
        hud->tutorial = *tutorial;
        hud->bossTitle = *bossTitle;
        hud->bossHealthBar = *bossBar;
        hud->bossHealth = *bossHealth;

        menus = &scene.CreateObject("Menus").AddComponent<UIController>();
        menus->inprogressImage = Named("in progress");
        menus->doneImage = Named("done");
        menus->bossInprogressImage = Named("boss in progress");
        menus->bossDoneImage = Named("boss done");
        menus->progressionParent = progression->GetTransform();
        menus->home = *home;
        menus->progression = *progression;
        menus->ingame = *ingame;
        menus->levelFailed = *levelFailed;
        menus->levelComplete = *levelComplete;
        menus->killCount = *killCount;
        menus->moneyLevel = *moneyLevel;
        menus->totalMoney = *totalMoney;
        for (sb::Label* label : levelLabels) menus->levels.emplace_back(*label);
        // The content binds the buttons through the menus' handle, as the scene's do.
        retry->AddListener([menus = sb::Ref<UIController>(*menus)] { menus->RestartButton(); });
        next->AddListener([menus = sb::Ref<UIController>(*menus)] { menus->NextLevelButton(); });

        if (!setup.levelsFirst) BuildLevels();
    }
};
