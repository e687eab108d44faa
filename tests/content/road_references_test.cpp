// The road scene as its builders make it: every reference the game's components follow is
// filled (each level's zones included), and playing it (running through the zones, the state
// operations of a sequence, a level's end, a death) logs no problem of its content.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content_problems.h"
#include "level/checkpoint.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/physics/volume.h"
#include "player/do_jump.h"
#include "player/no_jump.h"
#include "scenario/enemy_blade.h"
#include "scenario/road_fixture.h"
#include "services/audio_controller.h"
#include "utility/game_layers.h"

namespace {

// Takes each reference as a name and whether it is filled. The checks do not stop at the first
// failure, so one run lists every gap of an owner.
void ExpectAll(const std::vector<std::pair<std::string, bool>>& references, const std::string& owner) {
    for (const auto& [name, filled] : references) EXPECT_TRUE(filled) << owner << ": " << name;
}

}  // namespace

TEST(RoadContent, EveryReferenceIsFilled) {
    RoadRun run;
    // Loaded without taps and never run on, so the references are seen as the builders left them.
    run.Load();
    const PlayerController& p = run.Player();
    ExpectAll({{"bloodTemplate", bool(p.bloodTemplate)},
               {"model", bool(p.model)},
               {"followTarget", bool(p.followTarget)},
               {"splineWalker", bool(p.splineWalker)},
               {"cvm", bool(p.cvm)},
               {"anim", bool(p.anim)},
               {"dashSword", bool(p.dashSword)},
               {"swordObject", bool(p.swordObject)},
               {"swordObject2", bool(p.swordObject2)},
               {"backSword", bool(p.backSword)},
               {"weaponControllers[0]", bool(p.weaponControllers[0])},
               {"weaponControllers[1]", bool(p.weaponControllers[1])},
               {"ragdollPivot", bool(p.ragdollPivot)},
               {"runParticle", bool(p.runParticle)},
               {"jumpParticle", bool(p.jumpParticle)},
               {"neckTransform", bool(p.neckTransform)},
               {"staticSlash", bool(p.staticSlash)},
               {"slash", bool(p.slash)},
               {"playerTrail", bool(p.playerTrail)},
               {"shockWave", bool(p.shockWave)}},
              "PlayerController");
    // ExpectAll reports a gap but lets the test go on, so both hands are asserted before the lines
    // below follow them.
    ASSERT_TRUE(p.weaponControllers[0] && p.weaponControllers[1]);
    // Two filled references to one controller would pass the checks above, yet a two-handed throw
    // needs a separate hand for each blade.
    EXPECT_NE(p.weaponControllers[0].Get(), p.weaponControllers[1].Get());
    for (const auto& hand : p.weaponControllers)
        ExpectAll({{"bulletTemplate", bool(hand->bulletTemplate)},
                   {"aimLine", bool(hand->aimLine)},
                   {"spawnPoint", bool(hand->spawnPoint)}},
                  "WeaponController on " + hand->Owner().Name());
    EXPECT_EQ(p.splineWalker->Owner().GetComponent<PlayerController>(), &p) << "the follower moves the player's root";
    // Being filled is not enough here: the camera must follow the player's own target, not some
    // other object.
    EXPECT_EQ(p.cvm->follow.Get(), p.followTarget.Get());
    // The death kills the zones' tweens on the root, on its first child and on the parent of the
    // animated object: the model the zones turn must be that child.
    EXPECT_EQ(&p.anim->GetTransform(), p.model.Get());
    // Depends on the order of the children: a sibling placed ahead of the model under the player's
    // root breaks this.
    EXPECT_EQ(&p.GetTransform().Child(0), p.model.Get());
    ASSERT_TRUE(p.ragdollPivot->Owner().GetComponent<sb::Body>()) << "the pivot's body takes the death impulse";
    ASSERT_TRUE(p.shockWave->GetTransform().ChildCount() > 0 &&
                p.shockWave->GetTransform().Child(0).Owner().GetComponent<sb::ParticleEffect>())
        << "the shock wave's first child holds its particle effect";

    const LevelManager& m = run.Manager();
    // The manager and the player must hold the same camera; two different ones would each pass as
    // filled.
    EXPECT_EQ(m.cvm.Get(), p.cvm.Get());
    ExpectAll({{"groundMat", m.groundMat != nullptr},
               {"enemyMat", m.enemyMat != nullptr},
               {"dayObjects", !m.dayObjects.empty()},
               {"nightObjects", !m.nightObjects.empty()}},
              "LevelManager");
    // The lists are known not to be empty, but a single entry in them could still be.
    for (const auto& list : {m.dayObjects, m.nightObjects})
        for (const auto& object : list) EXPECT_TRUE(object);
    ASSERT_EQ(m.enemyTextures.size(), 4u);
    for (const auto& texture : m.enemyTextures) {
        ASSERT_TRUE(texture);
        EXPECT_GT(texture->width, 0);
        // Four entries a pixel: a texture of 8 by 8 must hold 256.
        EXPECT_EQ(texture->pixels.size(), static_cast<size_t>(texture->width * texture->height * 4)) << texture->name;
    }

    ASSERT_EQ(m.levels.size(), 15u);
    for (const auto& level : m.levels) {
        ASSERT_TRUE(level);
        const std::string name = level->Owner().Name();
        ASSERT_TRUE(level->startSpline) << name;
        EXPECT_TRUE(level->startSpline->HasCurve()) << name;
        // Passing true includes inactive objects. Levels sleep until they are played, so without
        // it their checkpoints would be missed.
        const std::vector<CheckPoint*> checkPoints = level->Owner().GetComponentsInChildren<CheckPoint>(true);
        // Asks for exactly as many checkpoints as parts: a level of 3 parts must hold 3. With
        // fewer it could never be completed.
        ASSERT_EQ(checkPoints.size(), static_cast<size_t>(level->segment)) << name << ": a checkpoint a part";
        for (const CheckPoint* c : checkPoints)
            ExpectAll({{"shell", bool(c->shell)},
                       {"bell", bool(c->bell)},
                       {"text", bool(c->text)},
                       {"playerPos", bool(c->playerPos)}},
                      name + ", " + c->Owner().Name());
        const std::vector<DoJump*> jumps = level->Owner().GetComponentsInChildren<DoJump>(true);
        const std::vector<NoJump*> runs = level->Owner().GetComponentsInChildren<NoJump>(true);
        // A level may have only jumps or only runs, so either list may be empty, but not both.
        EXPECT_FALSE(jumps.empty() && runs.empty()) << name << ": every level has a zone";
        for (const DoJump* zone : jumps) EXPECT_TRUE(zone->end) << name << ", " << zone->Owner().Name() << ": end";
        for (const NoJump* zone : runs) EXPECT_TRUE(zone->end) << name << ", " << zone->Owner().Name() << ": end";
        // Counts the solid volumes on the ground layer. Each test adds 1 or 0, and a trigger on
        // that layer adds nothing. Exactly one must remain, so a second solid volume on the layer
        // fails as surely as none.
        int grounds = 0;
        for (const sb::Volume* v : level->Owner().GetComponentsInChildren<sb::Volume>(true))
            grounds += v->Owner().Layer() == GameLayers::kGround && !v->isTrigger;
        EXPECT_EQ(grounds, 1) << name << " has its ground on the layer the landing and the dash look for";
    }

    sb::Camera* main = sb::Camera::Main();
    ASSERT_TRUE(main) << "a camera tagged MainCamera";
    EXPECT_TRUE(main->Owner().GetComponent<sb::CameraBrain>());
    const AudioController* audio = AudioController::Existing();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->landing && audio->checkpoint && audio->playerDead && audio->footstep);
}

// Five levels with two endings make ten passes. Each has a RoadRun of its own, so a problem is
// traced to one level and one ending.
TEST(RoadContent, PlayingTheRoadLogsNoContentProblem) {
    // What each run does after the first tap, once its first slow motion has begun.
    const std::vector<std::pair<std::string, std::function<void(RoadRun&)>>> endings = {
        {"a sequence's state operations, then the level's end",
         [](RoadRun& run) {
             PlayerController& p = run.Player();
             // The operations are called by hand and back to back, so all of them run whether or
             // not the level's own sequence uses them. The half second after them lets what they
             // started play on.
             p.ArmJump({.enableDualWeapon = true});
             p.ActivateWeapons(true);
             p.StartSlide();
             p.LookUp();
             p.LookDown();
             p.EnableRunParticle();
             p.EnableJumpParticle();
             p.SendExplosion();
             run.RunFor(0.5);
             // Closes what was opened above: the armed jump ends, the weapons are put away and the
             // player moves again before the level is completed.
             p.JumpEnded();
             p.ActivateWeapons(false);
             p.StartMoving();
             // Raised directly, so the level ends without the player having to reach its
             // checkpoints. The time after it lets the ending play.
             EventController::OnLevelCompleteCalled();
             run.RunFor(1.5);
         }},
        {"a death",
         [](RoadRun& run) {
             // Throws a blade at the player instead of waiting for an enemy to do it; the two
             // seconds leave room for the hit and the death.
             ThrowEnemyBladeAt(run.world, run.Player());
             run.RunFor(2);
         }},
    };
    // The first five cover a night level, the fourth, and a boss level, the fifth, beside the
    // plain day ones.
    for (int level = 1; level <= 5; ++level) {
        for (const auto& [what, ending] : endings) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + what);
            RoadRun run;
            // Set before the load, which starts the level this key names. Levels count from 1.
            sb::Prefs().SetInt(LevelManager::LevelKey, level);
            run.Load({0.5});
            // Into the first slow motion: every level has one before its first threat can throw.
            ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnSlowmoStarted") == 1; }, kRoadLevelSeconds));
            ending(run);
            run.Load({0.5});  // the retry or the next level's reload
            run.RunFor(1);
            // Compared with an empty list and not just tested for being empty, so a failure prints
            // the offending lines. The check comes after the reload, so problems logged while
            // loading again count too.
            EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
        }
    }
}
