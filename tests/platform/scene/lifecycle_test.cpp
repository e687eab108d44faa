/*
 * Drives small worlds frame by frame and compares the lifecycle steps their components note with
 * exact expected lists. The components write to one shared journal, so a test clears it after its
 * setup and what remains is the part under test. Two timings run through the cases: between
 * frames, creation, activation and destroying take effect at once, while a destroy asked for
 * inside a frame or inside an engine step waits. Hooks on the Tweens stage serve as a probe inside
 * a frame, after the updates and before the late updates. Refs show from outside when an object
 * has really gone.
 */
#include <gtest/gtest.h>

#include "journal.h"

using namespace sb;
using Lines = std::vector<std::string>;

namespace {

struct LifecycleTest : ::testing::Test {
    // The journal is a static that outlives each test, so lines left by an earlier test in the
    // same process would otherwise show up in this one.
    LifecycleTest() { Journal().clear(); }
    World world;
};

// Spawns a copy of its template during its first update.
class Spawner : public RecorderOf<Spawner> {
public:
    Ref<SceneObject> pattern;
    Ref<SceneObject> spawned;
    void OnUpdate() override {
        // Noted before the spawn, so the copy's creation lines land after this update in the
        // journal.
        RecorderOf::OnUpdate();
        // The ref reads false until it is assigned, so later updates spawn nothing while the copy
        // lives. Were the copy destroyed, the next update would spawn another.
        if (!spawned) spawned = &GetWorld().Spawn(*pattern);
    }
};

// Destroys another object in its update and itself in its late update.
class Killer : public RecorderOf<Killer> {
public:
    Ref<SceneObject> victim;
    void OnUpdate() override {
        RecorderOf::OnUpdate();
        // Asks on each update while the victim lives. The destroy waits for the end of the frame,
        // so the victim still gets its own update and late update.
        if (victim) GetWorld().Destroy(*victim);
    }
    void OnLateUpdate() override {
        RecorderOf::OnLateUpdate();
        // The object is destroyed from inside its own step, which works because the world keeps it
        // until the frame ends.
        GetWorld().Destroy(Owner());
    }
};

}  // namespace

TEST_F(LifecycleTest, StepsRunInFrameOrder) {
    Scene& scene = world.CreateScene("test");
    scene.CreateObject("a").AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (Lines{"a:create", "a:enable"}));  // made outside a load: at once

    Journal().clear();
    // Two frames, to show that the start step comes once and is not repeated in the second frame.
    RunFrames(world, 2);
    EXPECT_EQ(Journal(), (Lines{"a:start", "a:update", "a:late", "a:update", "a:late"}));

    Journal().clear();
    bool asked = false;
    world.AddStageHook(FrameStage::Tweens, [&] {
        // A hook stays registered and runs each frame. Without this flag a further frame would
        // dereference the null that Find returns once "a" is gone.
        if (asked) return;
        asked = true;
        world.Destroy(*world.Find("a"));
        EXPECT_EQ(Journal(), (Lines{"a:update"})) << "during a frame destroying waits for its end";
    });
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"a:update", "a:late", "a:disable", "a:destroy"}));
    EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsOnTheNext) {
    Scene& scene = world.CreateScene("test");
    SceneObject& pattern = scene.CreateTemplate("copy");
    pattern.AddComponent<Recorder>();
    auto& spawner = scene.CreateObject("spawner").AddComponent<Spawner>();
    spawner.pattern = &pattern;
    EXPECT_EQ(Journal(), (Lines{"spawner:create", "spawner:enable"})) << "a template never runs";

    Journal().clear();
    RunFrames(world, 1);
    // Spawn creates and enables the copy before it returns, inside the spawner's update. Not
    // having started, the copy gets neither an update nor a late update in this frame.
    EXPECT_EQ(Journal(), (Lines{"spawner:start", "spawner:update", "copy:create", "copy:enable", "spawner:late"}));
    Journal().clear();
    RunFrames(world, 1);
    // First frames come before all updates, so the copy's start precedes even the update of the
    // older spawner.
    EXPECT_EQ(Journal(), (Lines{"copy:start", "spawner:update", "copy:update", "spawner:late", "copy:late"}));
}

TEST_F(LifecycleTest, DestroyedDuringAnotherObjectsStepGoesAtTheEndOfTheFrame) {
    Scene& scene = world.CreateScene("test");
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    SceneObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>();
    killer.victim = &victim;
    Ref<SceneObject> victimRef(victim);
    Ref<Killer> killerRef(killer);
    Journal().clear();

    RunFrames(world, 1);
    // Teardown goes in the order of asking: the victim was asked for in the update, the killer in
    // the late update. Both are disabled before either is destroyed, so a disable notice can still
    // reach the other object.
    EXPECT_EQ(Journal(),
              (Lines{"killer:start", "victim:start", "killer:update", "victim:update", "killer:late", "victim:late",
                     "victim:disable", "killer:disable", "victim:destroy", "killer:destroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(killerRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DeactivatingDisablesAndActivatingCreatesLateComers) {
    Scene& scene = world.CreateScene("test");
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    // Done before the component is added, so the child is inactive only through its parent: its
    // own switch stays on while the hierarchy check says no.
    parent.SetActive(false);
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "an inactive object's component waits to be created";
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"child:create", "child:enable"}));
    Journal().clear();
    // Creation happens once per component. A second round of off and on gives only the disable and
    // enable notices.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"child:disable", "child:enable"}));

    Journal().clear();
    // Disabled before it has had a frame, so its start stays owed and is paid in the first frame
    // after it is enabled again.
    child.GetComponent<Recorder>()->SetEnabled(false);
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"child:disable"})) << "a disabled component neither starts nor updates";
    Journal().clear();
    child.GetComponent<Recorder>()->SetEnabled(true);
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"child:enable", "child:start", "child:update", "child:late"}));
}

namespace {
// Components of four execution orders, noting their creation.
template <int Order>
class Ordered : public ComponentOf<Ordered<Order>> {
public:
    // The order is a static of the class, so each value makes a separate component type. Lower
    // values go first: -100 before -60 before -50 before 0.
    static constexpr int kExecutionOrder = Order;
    void OnCreate() override { Note(*this, "create"); }
    void OnEnable() override { Note(*this, "enable"); }
};

// Activates a level in its creation step and then looks for what the level holds.
class Chooser : public ComponentOf<Chooser> {
public:
    static constexpr int kExecutionOrder = -50;
    Ref<SceneObject> level;
    // Stays false both when the search finds nothing and when the creation step never ran, so one
    // check covers both.
    bool sawLevelComponent = false;
    void OnCreate() override {
        Note(*this, "create");
        level->SetActive(true);
        // Searched before this step returns, so activation may not put off its work until the step
        // is over.
        sawLevelComponent = level->GetComponentInChildren<Recorder>() != nullptr;
    }
};
}  // namespace

TEST_F(LifecycleTest, LoadCreatesInExecutionOrderWhateverTheBuildOrder) {
    world.SetBuildList({{"game", [](Scene& s) {
                             s.CreateObject("plain").AddComponent<Ordered<0>>();
                             s.CreateObject("manager").AddComponent<Ordered<-50>>();
                             s.CreateObject("player").AddComponent<Ordered<-60>>();
                             s.CreateObject("fade").AddComponent<Ordered<-100>>();
                             s.CreateObject("late").AddComponent<Ordered<0>>();
                         }}});
    world.LoadScene(0);
    // Nothing is created while the builder runs; afterwards components go by order, and each is
    // enabled before the next is created. "plain" and "late" share order 0 and keep the order in
    // which they were built.
    EXPECT_EQ(Journal(), (Lines{"fade:create", "fade:enable", "player:create", "player:enable", "manager:create",
                                "manager:enable", "plain:create", "plain:enable", "late:create", "late:enable"}));
}

TEST_F(LifecycleTest, ActivationInsideACreationStepIsSynchronous) {
    Chooser* chooser = nullptr;
    world.SetBuildList({{"game", [&](Scene& s) {
                             SceneObject& level = s.CreateObject("level");
                             s.CreateObject("checkpoint", &level.GetTransform()).AddComponent<Recorder>();
                             // Switched off while the builder still runs, before creation begins,
                             // so the checkpoint is not created until the chooser activates the
                             // level.
                             level.SetActive(false);
                             chooser = &s.CreateObject("chooser").AddComponent<Chooser>();
                             // The creation step dereferences this ref. Setting it after
                             // AddComponent works only because a load holds creation back until
                             // the builder has returned; outside a load the step would already
                             // have run.
                             chooser->level = &level;
                         }}});
    world.LoadScene(0);
    EXPECT_TRUE(chooser->sawLevelComponent);
    EXPECT_EQ(Journal(), (Lines{"chooser:create", "checkpoint:create", "checkpoint:enable"}));
}

TEST_F(LifecycleTest, RefsReadAbsentOnceTheObjectIsGone) {
    Scene& scene = world.CreateScene("test");
    SceneObject& object = scene.CreateObject("held blade");
    Ref<SceneObject> ref(object);
    Ref<Transform> transform(object.GetTransform());
    Ref<Recorder> component(object.AddComponent<Recorder>());
    bool asked = false;
    world.AddStageHook(FrameStage::Tweens, [&] {
        if (asked) return;
        asked = true;
        world.Destroy(object);
        // IsDestroying turns true at the request, while refs go on reading the object until the
        // frame ends. Code that must skip a dying object has to ask for the flag, as the ref alone
        // does not tell.
        EXPECT_TRUE(ref && transform && component) << "still there until the end of the frame";
        EXPECT_TRUE(object.IsDestroying());
    });
    RunFrames(world, 1);
    // The checks inside the hook count only if it ran, which this line proves.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(transform);
    EXPECT_FALSE(component);
    // A new object may take the freed slot; the old handle must not see it.
    SceneObject& other = scene.CreateObject("other");
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(Ref<SceneObject>(other).Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    Scene& scene = world.CreateScene("test");
    Ref<SceneObject> slash(scene.CreateObject("slash"));
    world.Time().SetTimeScale(0.5f);
    world.Destroy(*slash, 0.5f);
    // 59 frames give 59/60 * 0.5 = 0.492 s of game time, just short of the delay, and the two
    // further frames bring 0.508 s. Staying a frame clear on each side of 60 keeps float rounding
    // from deciding the result.
    RunFrames(world, 59);
    EXPECT_TRUE(slash) << "0.5 s of game time at half speed is 1 s of real time";
    RunFrames(world, 2);
    EXPECT_FALSE(slash);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    Scene& scene = world.CreateScene("test");
    SceneObject& object = scene.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>();
    Journal().clear();
    // Between frames this takes effect at once, so the recorder reference must not be used after
    // this line.
    world.Destroy(recorder);
    RunFrames(world, 1);
    EXPECT_EQ(Journal(), (Lines{"a:disable", "a:destroy"})) << "asked for before its first frame: it never starts";
    EXPECT_EQ(object.ComponentCount(), 0);
    EXPECT_NE(world.Find("a"), nullptr);
}

namespace {
// An engine system that counts the components that leave it, to show it outlives them.
struct Registry : WorldSystem {
    explicit Registry(World&) {}
    int members = 0;
};
class Member : public ComponentOf<Member> {
public:
    // The first call to System makes the registry, so creating a Member is enough to bring it into
    // the world.
    void OnCreate() override { GetWorld().System<Registry>().members++; }
    // This also runs while the world itself is torn down, so systems must be released after the
    // objects.
    void OnDestroy() override { GetWorld().System<Registry>().members--; }
};
}  // namespace

TEST(WorldSystemTest, OneInstancePerWorldThatOutlivesItsObjects) {
    auto world = std::make_unique<World>();
    EXPECT_EQ(world->FindSystem<Registry>(), nullptr) << "made on first use only";
    world->CreateScene("test").CreateObject("a").AddComponent<Member>();
    Registry& registry = world->System<Registry>();
    EXPECT_EQ(&registry, world->FindSystem<Registry>());
    EXPECT_EQ(registry.members, 1);
    // The registry reference above dies with the world and must not be read after this line.
    world.reset();  // Member's OnDestroy reaches the registry during the teardown
    World next;
    EXPECT_EQ(next.FindSystem<Registry>(), nullptr) << "each world has its own";
}

TEST(WorldSystemTest, AHookMayAddHooksWhileItRuns) {
    World world;
    int later = 0;
    world.AddStageHook(FrameStage::Tweens, [&] {
        // Enough additions to move a vector's storage under the running hook.
        for (int i = 0; i < 64; ++i) world.AddStageHook(FrameStage::Tweens, [&] { ++later; });
    });
    // One tick only: the outer hook adds 64 more each time it runs, so a second tick would run 128
    // of them and bring the count to 192.
    world.Tick(1 / 60.f);
    EXPECT_EQ(later, 64) << "hooks added during the stage run in it too";
}

namespace {
// Moves a member of its own tree out of it while the tree is torn down, in its disable or destroy
// notice, as a weapon dropped from a dying enemy's hand might.
class Dropper : public ComponentOf<Dropper> {
public:
    Ref<SceneObject> member;
    Ref<Transform> to;  // null: the root
    // Picks the notice that does the move, so that it happens exactly once per teardown.
    bool inDestroy = false;
    void OnDisable() override {
        if (!inDestroy) Drop();
    }
    void OnDestroy() override {
        if (inDestroy) Drop();
    }
    void Drop() {
        // The ref is checked because the member may already have gone; a null parent moves it to
        // the root.
        if (SceneObject* m = member.Get()) m->GetTransform().SetParent(to.Get());
    }
};
}  // namespace

// What was told it is destroyed goes: the tree is torn down as it stood when its teardown began.
TEST(TeardownTest, AMemberMovedOutOfADyingTreeByItsNoticesGoesWithIt) {
    // Four cases: the move made in either notice, to the root or under an object that lives on.
    // The expected result is the same for all of them.
    for (const bool inDestroy : {false, true}) {
        for (const bool toRoot : {true, false}) {
            const std::string where =
                std::string(inDestroy ? "destroy" : "disable") + (toRoot ? ", to the root" : ", under a live object");
            World world;
            Scene& scene = world.CreateScene("test");
            SceneObject& bystander = scene.CreateObject("bystander");
            SceneObject& enemy = scene.CreateObject("enemy");
            SceneObject& sword = scene.CreateObject("sword", &enemy.GetTransform());
            // Only the sword records, so the journal holds no lines from the enemy or the
            // bystander.
            sword.AddComponent<Recorder>();
            auto& dropper = enemy.AddComponent<Dropper>();
            dropper.member = &sword;
            dropper.to = toRoot ? nullptr : &bystander.GetTransform();
            dropper.inDestroy = inDestroy;
            Ref<SceneObject> swordRef(sword);
            RunFrames(world, 1);
            Journal().clear();

            // The hook outlives the enemy and runs in each of the three frames, so it holds a ref
            // by value and asks only while the enemy is there and not yet going.
            world.AddStageHook(FrameStage::Tweens, [&world, enemyRef = Ref<SceneObject>(enemy)] {
                if (SceneObject* e = enemyRef.Get(); e && !e->IsDestroying()) world.Destroy(*e);
            });
            // The first frame does the teardown. The other two would add update lines if the sword
            // had survived its move.
            RunFrames(world, 3);
            EXPECT_EQ(Journal(), (Lines{"sword:update", "sword:late", "sword:disable", "sword:destroy"})) << where;
            EXPECT_FALSE(swordRef) << where;
            EXPECT_EQ(world.Find("sword"), nullptr) << where;
            EXPECT_EQ(bystander.GetTransform().ChildCount(), 0) << where;
            EXPECT_EQ(world.ObjectCount(), 1u) << where;
        }
    }
}

// Between frames nothing waits for a destroy to come round, as nothing waits for a load.
TEST_F(LifecycleTest, DestroyedBetweenFramesGoesAtOnce) {
    for (const bool wholeObject : {true, false}) {
        SceneObject& object = world.CreateScene("test").CreateObject("a");
        Ref<Recorder> recorder(object.AddComponent<Recorder>());
        Ref<SceneObject> objectRef(object);
        RunFrames(world, 1);
        Journal().clear();
        if (wholeObject)
            world.Destroy(object);
        else
            world.Destroy(*recorder);
        EXPECT_EQ(Journal(), (Lines{"a:disable", "a:destroy"})) << wholeObject;
        EXPECT_FALSE(recorder) << wholeObject;
        // Destroying the component alone leaves its object, so the two rounds expect opposite
        // answers here.
        EXPECT_EQ(static_cast<bool>(objectRef), !wholeObject);
        EXPECT_EQ(world.Find("a") != nullptr, !wholeObject);
        RunFrames(world, 1);
        EXPECT_EQ(Journal(), (Lines{"a:disable", "a:destroy"})) << "it runs no further frame";
        // Only the second kind of round leaves an object. Removing it keeps the rounds
        // independent, since Find would meet a leftover "a".
        if (objectRef) world.Destroy(*objectRef);
    }
}

namespace {
// A copy that must not be there: it destroys its own object as it is created.
class Duplicate : public ComponentOf<Duplicate> {
public:
    void OnCreate() override { GetWorld().Destroy(Owner()); }
};
}  // namespace

// A destroy asked for by a step that the engine runs between frames waits until the engine is done
// (what made the object may still hold it), but no later than the start of the next frame.
TEST_F(LifecycleTest, DestroyedInAStepBetweenFramesGoesBeforeTheNextFrame) {
    SceneObject& object = world.CreateScene("test").CreateObject("copy");
    object.AddComponent<Recorder>();
    Ref<SceneObject> objectRef(object);
    Journal().clear();
    // The creation step runs inside AddComponent and asks for the destroy there. The returned
    // reference is valid only because that request waits.
    Duplicate& duplicate = object.AddComponent<Duplicate>();
    EXPECT_EQ(&duplicate.Owner(), &object) << "still there for the one that added it";
    EXPECT_TRUE(object.IsDestroying());
    RunFrames(world, 1);
    // No start line appears: the waiting destroy is carried out before the first frames are given,
    // although the recorder was enabled.
    EXPECT_EQ(Journal(), (Lines{"copy:disable", "copy:destroy"}));
    EXPECT_FALSE(objectRef);
}

// Switching a component off and on while its object is inactive tells it nothing; the activation
// tells it once, whether it had been created before or not.
TEST_F(LifecycleTest, ToggledWhileItsObjectIsInactiveItIsEnabledOnceOnActivation) {
    for (const bool createdBefore : {true, false}) {
        SceneObject& object = world.CreateScene("test").CreateObject("hand");
        // An object that is inactive when the component is added puts its creation off, which
        // gives the "not created before" case.
        if (!createdBefore) object.SetActive(false);
        Recorder& recorder = object.AddComponent<Recorder>();
        // Gives a disable notice in the created case and changes nothing in the other; the journal
        // is cleared after it so both rounds begin empty.
        object.SetActive(false);
        Journal().clear();
        recorder.SetEnabled(false);
        recorder.SetEnabled(true);
        EXPECT_TRUE(Journal().empty()) << createdBefore;
        object.SetActive(true);
        EXPECT_EQ(Journal(), (createdBefore ? Lines{"hand:enable"} : Lines{"hand:create", "hand:enable"}));
        world.Destroy(object);
    }
}
