#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

/// The heads-up display while a level is played: the level number, a dot per level part, the six
/// star icons of the blades left, the first level's tutorial blink, and on boss levels the boss
/// title and health bar. It counts the level's parts and raises OnLevelComplete when the last is
/// done.
class InGameUI : public sb::ComponentOf<InGameUI> {
public:
    /// The HUD of the loaded scene.
    static sb::Ref<InGameUI> Instance;
    /// Level parts done in the current level; survives reloads, so a replay after a failure shows
    /// the dots earned and needs only the rest. Back to 0 when it completes a level; 0 when a run
    /// starts. A part reached less than 0.7 s before a reload counts at the reload, unless it is the
    /// level's last.
    static int currentLevel;
    /// Star icons on the side panel, and the blade budget EnableSideStar refills.
    static constexpr int kStarCount = 6;

    /// The sprite of a done part dot.
    sb::Sprite currentCheckPoint;
    sb::Ref<sb::Label> levelText;
    /// The part dots, in order; at least as many as any level has parts.
    std::vector<sb::Ref<sb::Image>> levels;
    /// Parts of the current level; the chosen Level sets it (through ScreenCalls) on its first frame.
    int levelDotCount = 2;
    /// The star panel; its first child holds the six icons in order, and each icon's second child
    /// is the star graphic that shrinks.
    sb::Ref<sb::CanvasGroup> sideStar;
    /// The tutorial hint; its children 0 and 1 are the two frames of the blink.
    sb::Ref<sb::Transform> tutorial;
    /// The boss title; its object waits inactive until first shown.
    sb::Ref<sb::Image> bossTitle;
    sb::Ref<sb::CanvasGroup> bossHealthBar;
    /// The bar's filled part.
    sb::Ref<sb::Image> bossHealth;

    /// "Level N" and only the first levelDotCount dots shown.
    void FixDotCount();
    /// 0.7 s of real time later: the next dot is done, and the last completes the level.
    void OnLevelPartComplete();
    /// The level ended another way (the boss's fall): no part done, none still to count, so the
    /// next level starts with none.
    void ForgetParts();
    /// Shrinks the icon of the star just thrown; nothing when no icon stands for it.
    void OnStarThrow();
    /// Hides the tutorial; with `val` the star panel fades out.
    void DisableSideStar(bool val);
    /// The boss title once per scene on a boss level, a full budget and the star panel shown.
    void EnableSideStar();
    /// Shows the boss bar on a boss level, and the tutorial blink on level 1.
    void OnSlowmoStart();
    /// Lowers the boss bar by `val`; an empty bar fades out.
    void OnBossHit(float val);
    /// One tick of the tutorial blink (a timed call).
    void Blink();

    static void RegisterOperations(sb::OperationRegistrar<InGameUI>& ops);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// The chosen level is a boss level; false, logged once, when there is none.
    bool IsBossLevel();
    /// The star graphic of icon `index`, or null.
    sb::Transform* StarGraphic(int index);

    bool blinkFlag_ = false;
    int blinksLeft_ = 0;
    sb::MissingReferences missing_;
    /// Parts reached whose 0.7 s has not ended yet.
    int partsPending_ = 0;
};
