#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/input/pointer.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routines.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/startup_hook.h"
#include "platform/scene/timed_calls.h"
#include "platform/time/clock.h"

namespace sb {

/// Builds the objects of one scene of the build list.
using SceneBuilder = std::function<void(Scene&)>;

/// Engine systems that run at fixed points of the frame (pointer events of the UI, physics, tweens,
/// animation, camera, drawing, sound).
enum class FrameStage { Input, FixedStep, Tweens, Animation, AfterLateUpdate, Render, Count };

/// Base of an engine system that a world owns (the physics, the tweens): made on first use by
/// World::System<T>(), kept until the world's objects are gone.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

/// The engine's run-time world: every scene object, the loaded scenes, the clock, and the frame.
/// One world is current at a time; components reach it through their objects or World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Clock& Time() { return clock_; }
    Pointer& Input() { return pointer_; }

    // One frame: the pointer latches what the platform reported, then every step of the frame runs.
    void Tick(float realDeltaSeconds);
    uint64_t FrameCount() const { return clock_.FrameCount(); }
    /// The platform says the app gained or lost the focus: every enabled component of an active object
    /// hears it (OnFocusChanged), in execution order, then creation order, at every report, a repeated
    /// one too (a backend may hear only the losses). Worlds start with the focus.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return hasFocus_; }
    bool InFrame() const { return inFrame_; }
    /// Game seconds gathered toward the next fixed step (0 up to one step): how far the frame lies
    /// past the last step, for showing bodies between steps.
    double FixedStepProgress() const { return fixedAccumulator_; }
    /// Adds an engine system at a stage; FixedStep hooks run once per fixed step.
    void AddStageHook(FrameStage stage, std::function<void()> hook);
    /// This world's instance of an engine system, made on first use as T(World&); a system adds its
    /// own stage hooks when it is made. It outlives every object of the world.
    template <class T>
    T& System() {
        static_assert(std::is_base_of_v<WorldSystem, T>);
        const size_t slot = SystemSlot<T>();
        if (slot >= systems_.size()) systems_.resize(slot + 1);
        if (!systems_[slot]) systems_[slot] = std::make_unique<T>(*this);
        return static_cast<T&>(*systems_[slot]);
    }
    /// The system if it has been made, or null.
    template <class T>
    T* FindSystem() const {
        const size_t slot = SystemSlot<T>();
        return slot < systems_.size() ? static_cast<T*>(systems_[slot].get()) : nullptr;
    }

    // Scenes. Before the first scene a world builds, the start-up hooks run (startup_hook.h).
    void SetBuildList(std::vector<std::pair<std::string, SceneBuilder>> scenes);
    int BuildListSize() const { return static_cast<int>(buildList_.size()); }
    // Loads and unloads asked for during a frame happen at the end of that frame; asked for between
    // frames, at once. A build index outside the list is refused with a log line.
    /// Replaces every loaded scene with the scene of `buildIndex`; objects marked to survive stay.
    void LoadScene(int buildIndex);
    /// Loads a scene beside the loaded ones; the operation is done once it is made.
    std::shared_ptr<AsyncOperation> LoadSceneAdditive(int buildIndex);
    /// Unloads the loaded scene of that build index.
    std::shared_ptr<AsyncOperation> UnloadScene(int buildIndex);
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    /// A scene outside the build list, made in place (tests and tools); builder runs like a load's.
    Scene& CreateScene(std::string name, const SceneBuilder& builder = {});
    /// Told of every scene made, before its creation steps run.
    void SetSceneLoadedListener(std::function<void(const Scene&)> listener) { onSceneLoaded_ = std::move(listener); }
    /// True once per load, for the frame timer: the first frame after a load must not count the load.
    bool TakeLoadHappened() { return std::exchange(loadHappened_, false); }

    /// Keeps the object (moved to the root) across scene loads.
    void SurviveLoads(SceneObject& object);

    // Spawning and destroying.
    /// A live copy of `original` with its children and components, at a world pose, optionally under
    /// a parent (the pose stays world). References inside the copied tree point into the copy.
    SceneObject& Spawn(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    /// A live copy that keeps the original's local pose under `parent` (or its world pose at the root).
    SceneObject& Spawn(const SceneObject& original, Transform* parent = nullptr);
    template <class T>
    T& Spawn(const T& component, Vec3 position, Quat rotation, Transform* parent = nullptr) {
        SceneObject& copy = Spawn(component.Owner(), position, rotation, parent);
        return static_cast<T&>(Counterpart(component, copy));
    }
    /// Destroys the object and its children at the end of the frame, or after `delay` seconds of game time.
    /// Between frames it goes at once, as a load does: references to it and its children dangle once
    /// this returns (keep Refs, or destroy children before their parent). Asked for by a step the
    /// engine runs between frames (a creation or disable notice, a message), it waits until the
    /// engine is done, at the latest until the next frame begins. A load asked for by the notices of a
    /// teardown between frames happens once the teardown is done.
    /// The tree goes as it stood when its teardown began, even if a notice moves a member out of it.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component);

    // Lookup among the loaded scenes (objects that survive loads included), in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitLive(includeInactive, [&](SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitLive(includeInactive, [&](SceneObject& o) {
            o.GetComponents(out);
            return true;
        });
        return out;
    }
    /// The first active object of that name.
    SceneObject* Find(std::string_view name) const;

    TimedCalls& Calls() { return calls_; }
    Routines& RoutineScheduler() { return routines_; }

    size_t ObjectCount() const { return pool_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class Scene;

    static size_t NextSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }

    struct LoadRequest {
        enum class Kind { Single, Additive, Unload } kind;
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        float delay;
        double elapsed;
        uint64_t frame;
    };

    SceneObject& NewObject(Scene* scene, std::string name, bool live);
    void Attach(SceneObject& object, std::unique_ptr<Component> component);
    void SetActive(SceneObject& object, bool active);
    bool Reparent(Transform& child, Transform* parent, bool keepWorldPose);
    void SetEnabled(Component& component, bool enabled);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void SetSceneRecursive(SceneObject& object, Scene* scene);

    // While the engine calls into components between frames, a destroy they ask for waits: the
    // engine (and whoever called it) may still hold what would go.
    struct NoticeScope {
        explicit NoticeScope(World& owner) : world(owner) { ++world.notifying_; }
        ~NoticeScope() { --world.notifying_; }
        NoticeScope(const NoticeScope&) = delete;
        World& world;
    };
    void FlushDestroysBetweenFrames();
    // Runs `notices` with loads held: a load in the middle would tear down what they are still going
    // through. Between frames, what they asked to be destroyed then goes and the loads they asked for
    // happen, as at the end of a frame.
    template <class F>
    void HoldingLoads(F&& notices) {
        ++loading_;
        notices();
        --loading_;
        if (inFrame_ || loading_ > 0 || notifying_ > 0) return;
        ++loading_;
        FlushDestroys();
        --loading_;
        ProcessLoadRequests();
    }

    // Lifecycle.
    void Register(Component& component);
    void Wake(std::vector<Component*>& components);
    void Activate(SceneObject& root, bool active);
    void SettleActivity(SceneObject& object, bool parentActive);
    void CollectActive(SceneObject& object, std::vector<Component*>& out);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    // Frame steps.
    void RunStarts();
    void RunStartRound();
    void RunUpdates(std::map<int, std::vector<Component*>>& buckets, uint8_t step);
    void RunDelayedDestroys(float dt);
    void RunHooks(FrameStage stage);
    void EndOfFrame();
    void FlushDestroys();
    void Announce(const std::vector<Ref<Component>>& components);
    void Teardown(const std::vector<Ref<SceneObject>>& roots);
    void FreeTrees(const std::vector<Ref<SceneObject>>& roots);
    void TeardownScene(Scene& scene);
    /// Every root of the scenes, live ones and templates, in order.
    static void CollectRoots(const Scene& scene, std::vector<Ref<SceneObject>>& out);
    void Unregister(Component& component);
    void Free(SceneObject& object);
    void CompactBuckets();

    // Scene loading.
    void Request(LoadRequest request);
    void ProcessLoadRequests();
    void PerformLoad(const LoadRequest& request);
    Scene& BuildScene(std::string name, int buildIndex, const SceneBuilder& builder);
    Scene* LoadedScene(int buildIndex) const;
    void UnloadNow(Scene& scene);

    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    SceneObject& Copy(const SceneObject& original, Transform* parent, const Pose* pose);
    Component& Counterpart(const Component& original, SceneObject& copy) const;
    void VisitLive(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;

    Clock clock_;
    Pointer pointer_;
    TimedCalls calls_;
    Routines routines_;
    std::vector<std::unique_ptr<SceneObject>> pool_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> survivors_;
    Scene* activeScene_ = nullptr;
    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::vector<LoadRequest> loadRequests_;
    std::function<void(const Scene&)> onSceneLoaded_;
    bool loadHappened_ = false;
    bool startedUp_ = false;  // the start-up hooks have run

    std::map<int, std::vector<Component*>> updates_;
    std::map<int, std::vector<Component*>> lateUpdates_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startsNow_;
    std::vector<Ref<SceneObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // A deque keeps a running hook in place when it adds another (a system made on first use).
    std::deque<std::function<void()>> hooks_[static_cast<int>(FrameStage::Count)];
    uint64_t nextSequence_ = 1;
    int notifying_ = 0;  // > 0 while a NoticeScope is open
    int deferWake_ = 0;  // > 0 while a scene builder runs: waking waits for the whole scene
    std::vector<Component*> deferred_;
    // Activate's lists, one per nesting depth, kept from one call to the next.
    std::vector<std::unique_ptr<std::vector<Component*>>> activateLists_;
    size_t activateDepth_ = 0;
    size_t removedFromBuckets_ = 0;
    bool inFrame_ = false;
    bool hasFocus_ = true;
    int loading_ = 0;
    static constexpr int kMaxLoadRounds = 8;  // loads asked for by loads wait for the next frame past this
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
};

/// The current world's clock.
inline Clock& Time() { return World::Current().Time(); }
/// The current world's primary pointer.
inline Pointer& Input() { return World::Current().Input(); }

}  // namespace sb
