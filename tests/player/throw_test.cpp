// The throw: a tap freezes the hands' aim, the release makes each active hand throw within the star
// budget, and a throw's line marks the head it passes through. Also where a thrown blade's blood goes
// on the player.
#include <functional>
#include <vector>

#include "hands_fixture.h"
#include "opponents/head_shot_trigger.h"
#include "platform/core/log.h"
#include "platform/core/math_expect.h"

using namespace sb;

namespace {

struct ThrowTest : HandsScene {
    void SetUp() override { BuildHands(); }

    // The index of the hand behind each recorded blade, in the order thrown, so one comparison
    // checks both the number of throws and who made them.
    std::vector<int> HandsThrown() const {
        std::vector<int> out;
        for (const TestBlade::Shot& shot : TestBlade::Shots()) out.push_back(shot.hand);
        return out;
    }
    // Nothing of a throw happened: no blade, no star spent, no sound, no haptic.
    void ExpectNothingThrown(int budget) {
        // These are totals since the test began, not since the last call, so in a loop of cases a
        // throw in an early case also fails the later ones.
        EXPECT_TRUE(TestBlade::Shots().empty());
        EXPECT_EQ(WeaponController::StarLeft, budget);
        EXPECT_TRUE(stars.seen.empty());
        EXPECT_EQ(ThrowSounds(), 0);
        EXPECT_EQ(HapticCount(HapticImpact::Light), 0);
    }
};

}  // namespace

TEST_F(ThrowTest, SixSingleHandThrowsAfterARefillThenTheSeventhTapIsRefused) {
    WeaponController::StarLeft = 6;
    player->ActivateWeapons(true);
    // The test plays both halves of a throw itself: the tap raises the animation trigger, and
    // ThrowSingleWeapon is the release. No frame has to pass between them.
    for (int i = 0; i < 6; ++i) {
        Tap();
        ASSERT_TRUE(TookTrigger(ActionState::ThrowOneHand)) << "throw " << i;
        EXPECT_FALSE(TookTrigger(ActionState::ThrowTwoHand));
        player->ThrowSingleWeapon();
    }
    // The event carries the count before it is reduced, so the last throw reports 1 while StarLeft
    // ends at 0.
    EXPECT_EQ(stars.seen, (std::vector<int>{6, 5, 4, 3, 2, 1})) << "each raise sees the budget before its throw";
    EXPECT_EQ(WeaponController::StarLeft, 0);
    // Parentheses matter here: this is six zeros, one for each throw by hand 0, whereas braces
    // would make the two values 6 and 0.
    EXPECT_EQ(HandsThrown(), std::vector<int>(6, 0));
    EXPECT_EQ(ThrowSounds(), 6);
    EXPECT_EQ(HapticCount(HapticImpact::Light), 6);

    // The seventh: the aim has moved, so a snapshot would show.
    const Vec3 frozen = hands[0]->pastAimLineDir;
    // Without this turn a new snapshot would equal the old one, and the comparison below could not
    // tell a refused tap from an accepted one.
    hands[0]->GetTransform().SetLocalEulerAngles({0, 0, 10});
    Tap();
    EXPECT_FALSE(TookTrigger(ActionState::ThrowOneHand));
    EXPECT_EQ(hands[0]->pastAimLineDir, frozen) << "no snapshot";
    player->ThrowSingleWeapon();  // a stray release finds the hand refusing on an empty budget
    EXPECT_EQ(WeaponController::StarLeft, 0);
    EXPECT_EQ(TestBlade::Shots().size(), 6u);
    EXPECT_EQ(stars.seen.size(), 6u);
}

TEST_F(ThrowTest, TheBladeFliesAlongTheAimOfTheTapFromWhereTheHandIsAtTheRelease) {
    player->ActivateWeapons(true);
    Tap();
    const Vec3 aimAtTap = aimLines[0]->GetTransform().Right();
    const Vec3 spawnAtTap = hands[0]->spawnPoint->Position();
    EXPECT_TRUE(VecNear(hands[0]->pastAimLineDir, aimAtTap));
    EXPECT_TRUE(VecNear(hands[0]->pastSpawnPoint, spawnAtTap));
    EXPECT_TRUE(VecNear(hands[1]->pastAimLineDir, aimLines[1]->GetTransform().Right())) << "the second hand too, off";
    EXPECT_TRUE(VecNear(hands[1]->pastSpawnPoint, hands[1]->spawnPoint->Position()));

    // The hand swings on and moves before the release.
    hands[0]->GetTransform().SetLocalEulerAngles({0, 0, 20});
    // Turning and moving the hand separates the two sources: direction must come from the tap,
    // position from the release.
    hands[0]->GetTransform().SetLocalPosition({0.5f, 1.0f, 0.4f});
    player->ThrowSingleWeapon();
    ASSERT_EQ(TestBlade::Shots().size(), 1u);
    const TestBlade::Shot& shot = TestBlade::Shots()[0];
    EXPECT_TRUE(VecNear(shot.velocity, aimAtTap)) << "the frozen aim";
    EXPECT_TRUE(VecNear(shot.position, hands[0]->spawnPoint->Position())) << "the spawn point of the release";
    // Guards the check above: the spawn point really moved by more than the tolerance, so a blade
    // spawned at the tap's position would be caught.
    EXPECT_FALSE(VecNear(shot.position, spawnAtTap, 0.05f));
    EXPECT_EQ(shot.rotation, Quat::Identity());
    EXPECT_EQ(shot.hand, 0);
}

// With two stars, hand 0 sees 2 and hand 1 sees 1. With one star, hand 0 spends it and hand 1
// finds 0, yet the tap still triggers the two-handed throw.
TEST_F(ThrowTest, ADualWeaponThrowSpendsAStarPerHandAndNeverGoesBelowZero) {
    const struct {
        int budget;
        std::vector<int> seen, handsThrown;
    } cases[] = {
        {2, {2, 1}, {0, 1}}, {1, {1}, {0}},  // the second hand is refused on the last star
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.budget);
        // The shots and the seen budgets pile up across cases, so both are emptied before each
        // one.
        TestBlade::Shots().clear();
        stars.seen.clear();
        WeaponController::StarLeft = c.budget;
        // Arming comes before activation, and the assertion below confirms that the second hand
        // came online; without it the case would test a single throw.
        player->ArmJump({.enableDualWeapon = true});
        player->ActivateWeapons(true);
        ASSERT_TRUE(hands[1]->weaponOnline);

        Tap();
        EXPECT_TRUE(TookTrigger(ActionState::ThrowTwoHand));
        player->ThrowSingleWeapon();
        EXPECT_EQ(stars.seen, c.seen);
        EXPECT_EQ(HandsThrown(), c.handsThrown);
        EXPECT_EQ(WeaponController::StarLeft, 0);

        Tap();
        EXPECT_FALSE(TookTrigger(ActionState::ThrowTwoHand)) << "the next tap does nothing";
        player->ThrowSingleWeapon();
        EXPECT_EQ(WeaponController::StarLeft, 0);
        EXPECT_EQ(HandsThrown(), c.handsThrown);
    }
}

// The cases share one scene and run in order. No hand is active until the last case activates
// them, and its death cannot be undone.
TEST_F(ThrowTest, AReleaseThrowsNothingWithNoActiveHandADeadPlayerOrAHandNotEnabled) {
    const struct {
        const char* what;
        std::function<void(ThrowTest&)> release;
    } cases[] = {
        {"no active hand", [](ThrowTest& t) { t.player->ThrowSingleWeapon(); }},
        {"not enabled",
         [](ThrowTest& t) {
             t.hands[1]->enableWeapon = false;
             // Calls the hand directly, so the refusal has to come from the hand's own check and
             // not from the player's.
             t.hands[1]->FireWeapon();
         }},
        // Last: the player stays dead.
        {"dead",
         [](ThrowTest& t) {
             t.player->ActivateWeapons(true);
             t.KillWithABlade();
             t.player->ThrowSingleWeapon();
             // The release is tried through the player and then on the hand itself, since either
             // path could throw after death.
             t.hands[0]->FireWeapon();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.release(*this);
        ExpectNothingThrown(6);
    }
}

TEST_F(ThrowTest, ABladeWithoutItsProjectileIsLoggedOnceAndStaysWhereItAppeared) {
    // This template gets no projectile component, which is what the logged line reports.
    hands[0]->bulletTemplate = world.ActiveScene()->CreateTemplate("PlainBlade");
    player->ActivateWeapons(true);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        Tap();
        player->ThrowSingleWeapon();
    }
    int lines = 0;
    // Each comparison adds 1 or 0, so this counts only the lines about the missing projectile and
    // ignores other output.
    for (const std::string& line : log.Lines()) lines += line.find("Projectile on bulletTemplate") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Two throws from a budget of 6 leave 4: the star is spent even when the blade cannot fly.
    EXPECT_EQ(WeaponController::StarLeft, 4) << "thrown all the same";
    SceneObject* blade = world.Find("PlainBlade");
    ASSERT_NE(blade, nullptr);
    Frames(5);
    EXPECT_TRUE(VecNear(blade->GetTransform().Position(), hands[0]->spawnPoint->Position()));
}

// The head is a sphere of radius 0.3 centred on the aim. At 21 units its near side is at 20.7,
// still past the line's 20; at 10 units it starts at 9.7.
TEST_F(ThrowTest, TheThrowsLineMarksAHeadOnLayerTwoWithinReach) {
    const struct {
        int layer;
        float distance;
        bool marked;
    } cases[] = {
        {2, 10, true},
        {0, 10, false},  // the same volume on another layer
        {2, 21, false},  // just beyond the line's 20 units
    };
    player->ActivateWeapons(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at " << c.distance);
        // The tap comes first because the head is placed along the aim it freezes, the same
        // direction the release uses.
        Tap();
        const Vec3 aim = hands[0]->pastAimLineDir;
        SceneObject& head = world.ActiveScene()->CreateObject("Head");
        head.SetLayer(c.layer);
        head.GetTransform().SetPosition(hands[0]->spawnPoint->Position() + aim * c.distance);
        SphereVolume& volume = head.AddComponent<SphereVolume>();
        volume.radius = 0.3f;
        volume.isTrigger = true;
        HeadShotTrigger& trigger = head.AddComponent<HeadShotTrigger>();
        Frames(1);
        player->ThrowSingleWeapon();
        // Read right after the release, with no frame between, so the mark comes from the throw's
        // line and not from the blade arriving.
        EXPECT_EQ(trigger.headShotFound, c.marked);
        head.GetTransform().SetPosition({0, -100, 0});  // out of the next case's line
    }
}

TEST_F(ThrowTest, AThrownBladeThatReachesThePlayerBleedsOnTheModel) {
    const Vec3 standing = root->Position();
    // The blade starts 1.2 units in front of the player and closes at 6 units a second, so it
    // needs at most about 0.2 s to arrive.
    SceneObject& blade = MakeBlade(standing + Vec3{0, 1, 1.2f}, {0, 0, -6});
    blade.AddComponent<TestBlade>();
    // Stops on the frame the player dies, so the blood is compared with the model before further
    // frames can move either; the limit of 30 ends the loop if the blade misses.
    for (int i = 0; i < 30 && !player->IsDead(); ++i) Frames(1);
    ASSERT_TRUE(player->IsDead());
    SceneObject* blood = world.Find("PlayerBlood");
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(VecNear(blood->GetTransform().Position(), model->Position()));
    // The blade's velocity (0, 0, -6) scaled to length one is (0, 0, -1), which the blood's up
    // axis must match.
    EXPECT_TRUE(VecNear(blood->GetTransform().Up(), {0, 0, -1}, 1e-4f)) << "still turned along the blade";
}
