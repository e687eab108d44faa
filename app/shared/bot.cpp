#include "shared/bot.h"

#include <climits>
#include <cmath>

#include "opponents/boss_controller.h"
#include "opponents/bullet.h"
#include "opponents/enemy_controller.h"
#include "opponents/hostage_controller.h"
#include "platform/backend/shared/pointer_feed.h"
#include "platform/camera/screen.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "player/player_controller.h"
#include "player/weapon_controller.h"
#include "shared/bot_line.h"
#include "utility/game_layers.h"

namespace {

// The bot's own finger on the pointer feed, beside the mouse and any real finger.
constexpr long kBotFinger = LONG_MIN + 1;
// Real seconds the home screen shows before the start tap, as a player takes a moment to look.
constexpr double kStartWait = 0.5;
// Real seconds between presses of a result screen's button that is still there.
constexpr double kPressAgain = 1.0;
// How far a throw is worth making, and how far beyond it a blade still flies on to a hostage.
constexpr float kThrowReach = 60;
constexpr float kBladeFliesOn = 200;
// A blade's half width: a line that passes this near a body reaches it.
constexpr float kBladeMargin = 0.15f;
// A hostage this near the line is in the way, and one this little behind the target is as well:
// the blade would brush it on the way.
constexpr float kHostageMargin = 0.6f;
constexpr float kHostageBehind = 0.5f;
// Game seconds from the tap to the throw clip's release, and the longest wait for it.
constexpr double kReleaseDelay = 0.25;
constexpr double kReleaseWait = 1.0;
// Game seconds a target is left to a blade after it should have arrived.
constexpr double kArrivalGrace = 0.5;
// The dash: as far as it looks for ground (PlayerController's reach), the width of the player's
// sword on the way, and how near the path the ground must be to be worth it.
constexpr float kDashReach = 30;
constexpr float kDashMargin = 0.5f;
constexpr float kNearPath = 3;

const sb::Volume* BodyVolume(const sb::Component& who) {
    const sb::Volume* volume = who.Owner().GetComponent<sb::Volume>();
    return volume && volume->IsActiveAndEnabled() ? volume : nullptr;
}

float BladeSpeed(const WeaponController& hand) {
    const sb::SceneObject* blade = hand.bulletTemplate.Get();
    const Bullet* bullet = blade ? blade->GetComponent<Bullet>() : nullptr;
    return bullet && bullet->speed > 0 ? bullet->speed : 10.0f;
}

}  // namespace

Bot::Bot(sb::World& world, BotSettings settings, uint32_t seed) : world_(world), settings_(settings), random_(seed) {}

void Bot::NewScene() {
    sceneFresh_ = true;
    homeShown_ = started_ = completeShown_ = failedShown_ = false;
    resultPressedAt_ = -1;
    flights_ = {};
    throwPending_ = dashTapped_ = false;
}

void Bot::ScreenChanged(std::string_view screen, bool shown) {
    if (screen == "home") {
        homeShown_ = shown;
        if (shown) homeShownAt_ = world_.Time().RealTime();
    } else if (screen == "levelComplete") {
        completeShown_ = shown;
    } else if (screen == "levelFailed") {
        failedShown_ = shown;
    }
}

void Bot::AfterFrame() {
    if (!settings_.play) return;
    if (fingerDown_) {
        sb::PointerTouches().Up(kBotFinger, fingerAt_, world_.Input());
        fingerDown_ = false;
        return;
    }
    if (sceneFresh_) FindOpponents();
    PlayMenus();
    if (fingerDown_) return;
    if (PlayerController* player = PlayerController::Instance.Get()) PlaySequence(*player);
}

void Bot::FindOpponents() {
    sceneFresh_ = false;
    enemies_.clear();
    hostages_.clear();
    for (EnemyController* enemy : world_.FindObjectsOfType<EnemyController>(true)) enemies_.emplace_back(*enemy);
    for (HostageController* hostage : world_.FindObjectsOfType<HostageController>(true))
        hostages_.emplace_back(*hostage);
    // Every boss level is built into the scene with its boss; only the chosen level's is awake.
    boss_ = {};
    for (BossController* boss : world_.FindObjectsOfType<BossController>(true))
        if (boss->Owner().ActiveInHierarchy()) boss_ = sb::Ref<BossController>(*boss);
}

void Bot::PlayMenus() {
    const double now = world_.Time().RealTime();
    if (homeShown_ && !started_ && now - homeShownAt_ >= kStartWait) {
        started_ = true;
        Press({sb::Screen::Width() / 2.0f, sb::Screen::Height() / 2.0f});
        return;
    }
    if (completeShown_) return PressButton("NextLevelButton");
    if (failedShown_) return PressButton("RestartButton");
}

void Bot::PressButton(std::string_view name) {
    const double now = world_.Time().RealTime();
    if (resultPressedAt_ >= 0 && now - resultPressedAt_ < kPressAgain) return;
    const sb::SceneObject* object = world_.Find(name);
    const sb::Button* button = object ? object->GetComponent<sb::Button>() : nullptr;
    const sb::UiRect* rect = object ? object->GetComponent<sb::UiRect>() : nullptr;
    // The screen's fade has to end before it takes taps.
    if (!button || !rect || !button->IsInteractable()) return;
    resultPressedAt_ = now;
    Press(rect->ScreenRect().center());
}

void Bot::PlaySequence(PlayerController& player) {
    bool online = false;
    for (const sb::Ref<WeaponController>& hand : player.weaponControllers)
        if (const WeaponController* h = hand.Get(); h && h->weaponOnline) online = true;
    if (player.IsDead() || !online) {
        throwPending_ = dashTapped_ = false;
        return;
    }
    if (player.IsDashJump())
        DashChance(player);
    else
        ThrowChance(player);
}

void Bot::ThrowChance(PlayerController& player) {
    if (WeaponController::StarLeft < 1) return;
    const double now = world_.Time().GameTime();
    if (throwPending_) {
        if (WeaponController::StarLeft >= starsAtTap_ && now - tapGameTime_ < kReleaseWait) return;
        throwPending_ = false;
    }
    // Each active hand throws at a tap: every line must spare the hostages, one must be worth it.
    struct Aim {
        Target target;
        float speed = 0;
    };
    std::array<Aim, 2> aims{};
    bool worth = false;
    for (size_t i = 0; i < aims.size(); ++i) {
        const WeaponController* hand = player.weaponControllers[i].Get();
        if (!hand || !hand->weaponOnline) continue;
        const sb::SceneObject* line = hand->aimLine.Get();
        const sb::Transform* from = hand->spawnPoint.Get();
        if (!line || !from) continue;
        const LineView view = Look(from->Position(), sb::Normalized(line->GetTransform().Right()), kThrowReach,
                                   kBladeMargin, kBladeFliesOn);
        if (view.hostageInTheWay) return;
        if (view.target.kind == Kind::None || !Needed(view.target)) continue;
        aims[i] = {view.target, BladeSpeed(*hand)};
        worth = true;
    }
    if (!worth) return;
    for (const Aim& aim : aims)
        if (aim.target.kind != Kind::None) Remember(aim.target, now + kReleaseDelay + aim.target.distance / aim.speed);
    if (!TakeChance()) return;  // let go: the target counts as taken until the blade would have landed
    throwPending_ = true;
    starsAtTap_ = WeaponController::StarLeft;
    tapGameTime_ = now;
    Press({sb::Screen::Width() / 2.0f, sb::Screen::Height() / 2.0f});
}

void Bot::DashChance(PlayerController& player) {
    if (dashTapped_) return;
    const WeaponController* hand = player.weaponControllers[0].Get();
    if (!hand || !hand->weaponOnline) return;
    // The dash leaves from the player along the aiming hand, to the ground it finds there.
    const sb::Vec3 from = player.GetTransform().Position();
    const sb::Vec3 dir = sb::Normalized(hand->GetTransform().Right());
    sb::PhysicsHit ground;
    const bool grounded =
        sb::Physics().Raycast(from, dir, kDashReach, sb::LayerMask::Layer(GameLayers::kGround), ground);
    const float reach = grounded ? ground.distance : kDashReach;
    const LineView view = Look(from, dir, reach, kDashMargin, reach);
    if (view.hostageInTheWay) return;
    bool worth = view.target.kind != Kind::None && grounded;
    if (!worth && grounded) {
        // With no enemy left within the dash's reach, the ground ahead beside the path will do.
        const sb::PathFollower* walker = player.splineWalker.Get();
        const sb::SplinePath* path = walker ? walker->path.Get() : nullptr;
        if (!path) return;
        const float at = path->NearestDistance(from);
        const sb::Vec3 ahead = path->TangentAt(at);
        for (const sb::Ref<EnemyController>& enemy : enemies_) {
            const EnemyController* e = enemy.Get();
            if (!e || e->isDead || !BodyVolume(*e)) continue;
            const sb::Vec3 to = e->GetTransform().Position() - from;
            if (sb::Length(to) < kDashReach && sb::Dot(to, ahead) > 0) return;  // wait for the aim to cross it
        }
        const sb::Vec3 onPath = path->PointAt(path->NearestDistance(ground.point));
        worth = sb::Dot(ground.point - from, ahead) > 1 && sb::Distance(ground.point, onPath) < kNearPath;
    }
    if (!worth) return;
    dashTapped_ = true;  // one dash a jump; a dash let go is gone
    if (!TakeChance()) return;
    Press({sb::Screen::Width() / 2.0f, sb::Screen::Height() / 2.0f});
}

Bot::LineView Bot::Look(sb::Vec3 origin, sb::Vec3 dir, float reach, float targetMargin, float passesOn) const {
    LineView view;
    view.target.distance = reach;
    const auto consider = [&](Kind kind, int index, const sb::Component& who) {
        const sb::Volume* volume = BodyVolume(who);
        if (!volume) return;
        const std::optional<float> at = LineMeets(origin, dir, volume->ComputeShape(), targetMargin);
        if (at && *at < view.target.distance) view.target = {kind, index, *at};
    };
    for (size_t i = 0; i < enemies_.size(); ++i)
        if (const EnemyController* enemy = enemies_[i].Get(); enemy && !enemy->isDead)
            consider(Kind::Enemy, static_cast<int>(i), *enemy);
    if (const BossController* boss = boss_.Get(); boss && !boss->isDead) consider(Kind::Boss, 0, *boss);
    // A blade is spent only at a target: with none, it goes on as far as it goes.
    const float spared = view.target.kind == Kind::None ? passesOn : view.target.distance + kHostageBehind;
    for (const sb::Ref<HostageController>& hostage : hostages_) {
        const HostageController* h = hostage.Get();
        const sb::Volume* volume = h && !h->isDead ? BodyVolume(*h) : nullptr;
        if (!volume) continue;
        const std::optional<float> at = LineMeets(origin, dir, volume->ComputeShape(), kHostageMargin);
        if (at && *at < spared) view.hostageInTheWay = true;
    }
    return view;
}

bool Bot::Needed(const Target& target) const {
    int hitsLeft = 1;
    if (target.kind == Kind::Boss) {
        const BossController* boss = boss_.Get();
        if (!boss) return false;
        hitsLeft = boss->eachHitvalue > 0 ? static_cast<int>(std::ceil(boss->health / boss->eachHitvalue - 1e-4f)) : 1;
    }
    const double now = world_.Time().GameTime();
    int coming = 0;
    for (const Flight& flight : flights_)
        if (flight.kind == target.kind && flight.index == target.index && now <= flight.arrivesBy + kArrivalGrace)
            ++coming;
    return coming < hitsLeft;
}

void Bot::Remember(const Target& target, double arrivesBy) {
    // The slot whose blade landed longest ago makes room.
    Flight* slot = &flights_[0];
    for (Flight& flight : flights_)
        if (flight.arrivesBy < slot->arrivesBy) slot = &flight;
    *slot = {target.kind, target.index, arrivesBy};
}

bool Bot::TakeChance() {
    if (settings_.miss <= 0) return true;
    if (settings_.miss >= 1 || random_.Value() < settings_.miss) {
        ++missed_;
        return false;
    }
    return true;
}

void Bot::Press(sb::Vec2 at) {
    sb::PointerTouches().Down(kBotFinger, at, world_.Input());
    fingerDown_ = true;
    fingerAt_ = at;
    ++taps_;
}
