/*
 * Makes scene objects, attaches their components and tells those components when they are created,
 * enabled or disabled. Each object has its own switch, activeSelf_, and a derived
 * activeInHierarchy_ that also needs its parent active. SetActive and Reparent compare the derived
 * value before and after, and call Activate if it changed. Activate settles the flags of the
 * subtree, then wakes or disables its components. Templates share the same structure but are kept
 * in their own root list and get no notices.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/log.h"

namespace sb {

namespace {
World* currentWorld = nullptr;
}

World::World() {
    assert(!currentWorld && "one world at a time");
    currentWorld = this;
}

World::~World() {
    // Roots of all loaded scenes and the survivors go into one list, so the whole world is torn
    // down in a single pass.
    std::vector<Ref<SceneObject>> roots;
    for (auto& scene : scenes_) CollectRoots(*scene, roots);
    if (survivors_) CollectRoots(*survivors_, roots);
    Teardown(roots);
    FlushDestroys();
    for (auto& scene : scenes_) TeardownScene(*scene);
    if (survivors_) TeardownScene(*survivors_);
    routines_.Clear();
    pool_.clear();
    // Systems go last: a component's last step may still reach one.
    while (!systems_.empty()) systems_.pop_back();
    // Cleared after everything above, so that World::Current() still answers during the last
    // notices and while systems are destroyed.
    if (currentWorld == this) currentWorld = nullptr;
}

size_t World::NextSystemSlot() {
    // The counter is shared by the whole process and a type keeps its slot from one world to the
    // next. A world may therefore have empty slots for systems it never made.
    static size_t next = 0;
    return next++;
}

World& World::Current() {
    assert(currentWorld && "no world has been made");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

SceneObject& World::NewObject(Scene* scene, std::string name, bool live) {
    if (!scene) {
        if (!activeScene_) activeScene_ = &CreateScene("Untitled");
        scene = activeScene_;
    }
    pool_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *pool_.back();
    object.poolIndex_ = pool_.size() - 1;
    // AddRoot picks the list from live_ and scene_, so both must be set before it is called.
    object.live_ = live;
    object.scene_ = scene;
    AddRoot(object);
    return object;
}

void World::AddRoot(SceneObject& object) {
    if (!object.scene_) return;
    (object.live_ ? object.scene_->roots_ : object.scene_->templates_).push_back(&object);
}

void World::RemoveRoot(SceneObject& object) {
    if (!object.scene_) return;
    auto& roots = object.live_ ? object.scene_->roots_ : object.scene_->templates_;
    // Searched from the back: freeing a whole scene removes its roots last first, each in O(1).
    auto found = std::find(roots.rbegin(), roots.rend(), &object);
    // A reverse iterator's base() lies one element further on. With roots A, B, C and B found,
    // found.base() is at C and next(found).base() is at B, the one to erase.
    if (found != roots.rend()) roots.erase(std::next(found).base());
}

void World::SetSceneRecursive(SceneObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_) SetSceneRecursive(child->Owner(), scene);
}

void World::SurviveLoads(SceneObject& object) {
    SceneObject& root = object.transform_.Root().Owner();
    if (!root.live_) {
        Log("a spawn template cannot survive scene loads: " + root.Name());
        return;
    }
    if (!survivors_) survivors_ = std::make_unique<Scene>(*this, "Survivors", -1);
    if (root.scene_ == survivors_.get()) return;
    // RemoveRoot searches the list of the object's present scene, so it must run before scene_
    // changes, or the old scene would keep a pointer to this root.
    RemoveRoot(root);
    SetSceneRecursive(root, survivors_.get());
    AddRoot(root);
    root.surviveLoads_ = true;
}

// ---- Components and their lifecycle ----

void World::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = &object;
    object.components_.push_back(std::move(component));
    // Components of a template stop here: with no sequence number, no update bucket and no wake,
    // they stay inert.
    if (!object.live_) return;
    Register(c);
    // While a scene is being built the component only joins the waiting list, so its OnCreate
    // can't run before the rest of the scene exists.
    if (deferWake_ > 0) {
        deferred_.push_back(&c);
    } else if (object.activeInHierarchy_) {
        std::vector<Component*> one{&c};
        Wake(one);
    }
}

void World::Register(Component& c) {
    // Sequence numbers grow with each registration and break ties between components of equal
    // order_.
    c.sequence_ = nextSequence_++;
    if (c.steps_ & kStepUpdate) updates_[c.order_].push_back(&c);
    if (c.steps_ & kStepLateUpdate) lateUpdates_[c.order_].push_back(&c);
}

void World::Wake(std::vector<Component*>& components) {
    NoticeScope notices(*this);
    const auto before = [](const Component* a, const Component* b) {
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence_ < b->sequence_;
    };
    // An object shown again wakes a handful: sorted in place, as stable_sort's buffer would be
    // allocated on every show. A scene's whole load takes stable_sort.
    constexpr size_t kSortedInPlace = 32;
    if (components.size() <= kSortedInPlace) {
        // Insertion sort: components with orders 5, 0, 0 and sequences 1, 2, 3 end up in sequence
        // order 2, 3, 1.
        for (size_t i = 1; i < components.size(); ++i)
            for (size_t j = i; j > 0 && before(components[j], components[j - 1]); --j)
                std::swap(components[j], components[j - 1]);
    } else {
        std::stable_sort(components.begin(), components.end(), before);
    }
    for (Component* c : components) {
        SceneObject& owner = *c->owner_;
        // Checked for each component in turn, because a notice to an earlier one may have hidden
        // this owner or begun its destruction.
        if (!owner.live_ || !owner.activeInHierarchy_ || c->destroying_) continue;
        if (!c->created_) {
            // Set before the call, so that a nested wake during OnCreate can't run it a second
            // time.
            c->created_ = true;
            c->OnCreate();
        }
        // OnCreate may have switched the component off, hidden its owner or already led to its
        // enabling, so all three are read again. enabled_ is what was asked for; isEnabled_ is
        // what the component was last told.
        if (c->enabled_ && !c->isEnabled_ && owner.activeInHierarchy_) EnableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    NoticeScope notices(*this);
    // Set before OnEnable, so that a component disabling itself there gets its OnDisable, and one
    // enabling itself isn't told twice.
    c.isEnabled_ = true;
    // Only what has been enabled waits for its first frame: the components of inactive objects (every
    // level but the one played) cost the frame nothing.
    if (c.steps_ && !c.started_ && !c.startQueued_) {
        // Keeps a component switched off and on again before its first frame from being queued
        // twice.
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    NoticeScope notices(*this);
    c.isEnabled_ = false;
    c.OnDisable();
}

void World::SetEnabled(Component& c, bool enabled) {
    c.enabled_ = enabled;
    if (enabled) {
        // Before OnCreate, or under a hidden object, only the wish is recorded; Wake acts on it
        // later. This keeps OnCreate ahead of the first OnEnable.
        if (c.created_ && !c.isEnabled_ && c.owner_->live_ && c.owner_->activeInHierarchy_) EnableComponent(c);
    } else if (c.isEnabled_) {
        DisableComponent(c);
    }
}

void World::CollectActive(SceneObject& object, std::vector<Component*>& out) {
    for (auto& c : object.components_) out.push_back(c.get());
    for (Transform* child : object.transform_.children_)
        if (child->Owner().activeInHierarchy_) CollectActive(child->Owner(), out);
}

void World::SettleActivity(SceneObject& object, bool parentActive) {
    // Children switched off themselves stay off whatever their parent does.
    object.activeInHierarchy_ = object.activeSelf_ && parentActive;
    for (Transform* child : object.transform_.children_) SettleActivity(child->Owner(), object.activeInHierarchy_);
}

void World::Activate(SceneObject& root, bool active) {
    // `root` has just changed its activity in the hierarchy to `active`. The list is one of the
    // world's, one per depth (a waking component may show or hide more), so showing and hiding
    // objects every frame allocates nothing once the lists have grown.
    if (activateDepth_ == activateLists_.size()) activateLists_.push_back(std::make_unique<std::vector<Component*>>());
    // The outer vector may grow in a nested call, but that moves only the owning pointers, so this
    // reference stays good.
    std::vector<Component*>& affected = *activateLists_[activateDepth_];
    affected.clear();
    struct Depth {
        size_t& depth;
        explicit Depth(size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(activateDepth_);
    if (!active) {
        // Collect while the subtree still reads as active, then switch off and tell.
        CollectActive(root, affected);
    }
    const Transform* parent = root.transform_.parent_;
    const bool parentActive = !parent || parent->Owner().activeInHierarchy_;
    SettleActivity(root, parentActive);
    if (!root.live_ || deferWake_ > 0) return;
    if (active) {
        CollectActive(root, affected);
        Wake(affected);
    } else {
        for (Component* c : affected) {
            // Routines stop for disabled components too. The check below passes over those already
            // disabled, perhaps by an earlier component's OnDisable.
            routines_.StopAll(*c);
            if (c->isEnabled_) DisableComponent(*c);
        }
    }
}

void World::SetActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    const bool wasActive = object.activeInHierarchy_;
    object.activeSelf_ = active;
    const Transform* parent = object.transform_.parent_;
    const bool nowActive = active && (!parent || parent->Owner().activeInHierarchy_);
    // Under a hidden parent both values are false, so only the object's own switch changes; it
    // takes effect when the parent is shown.
    if (nowActive != wasActive) Activate(object, nowActive);
}

bool World::Reparent(Transform& child, Transform* parent, bool keepWorldPose) {
    SceneObject& object = child.Owner();
    if (parent == child.parent_) return true;
    // IsChildOf is true for the object itself, so this also refuses to make it its own parent.
    if (parent && parent->IsChildOf(child)) {
        Log("cannot put " + object.Name() + " under its own descendant " + parent->Owner().Name());
        return false;
    }
    if (parent && parent->Owner().live_ != object.live_) {
        Log("cannot mix a spawn template and a live object in one hierarchy: " + object.Name());
        return false;
    }
    // The world pose must be read while the old parent is still linked; after the change the same
    // calls would give the new pose.
    const Vec3 position = child.Position();
    const Quat rotation = child.Rotation();
    const Vec3 scale = child.LossyScale();
    const bool wasActive = object.activeInHierarchy_;

    if (child.parent_) {
        auto& siblings = child.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &child));
    } else {
        RemoveRoot(object);
    }
    child.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&child);
        // The whole subtree takes the new parent's scene, so that its members are not left
        // belonging to the old one.
        SetSceneRecursive(object, parent->Owner().scene_);
    } else {
        AddRoot(object);
    }

    if (keepWorldPose) {
        child.SetPosition(position);
        child.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // World scale is a product along the parents, so it is divided back out: world scale 2
        // under a parent of scale 4 is stored as 0.5. A parent axis of 0 gives 0.
        child.localScale_ = {parentScale.x != 0 ? scale.x / parentScale.x : 0,
                             parentScale.y != 0 ? scale.y / parentScale.y : 0,
                             parentScale.z != 0 ? scale.z / parentScale.z : 0};
    }
    const bool nowActive = object.activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
    if (nowActive != wasActive) Activate(object, nowActive);
    return true;
}

void World::AddStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_[static_cast<int>(stage)].push_back(std::move(hook));
}

void World::RunHooks(FrameStage stage) {
    auto& hooks = hooks_[static_cast<int>(stage)];
    // The size is read on every pass, so a hook added to this stage by a running one still runs in
    // the same round.
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

SceneObject* World::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    VisitLive(false, [&](SceneObject& o) {
        if (o.Name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

namespace {
// Returns false only when the visitor asks to stop, which ends the whole walk. A hidden object
// returns true: its subtree is skipped and the walk goes on to its siblings.
bool VisitTree(SceneObject& object, bool includeInactive, const std::function<bool(SceneObject&)>& visit) {
    if (!includeInactive && !object.ActiveInHierarchy()) return true;
    if (!visit(object)) return false;
    for (Transform* child : object.GetTransform().Children())
        if (!VisitTree(child->Owner(), includeInactive, visit)) return false;
    return true;
}
}  // namespace

// Spawn templates are not visited, as only roots_ is walked. The visitor must not add, remove or
// move objects, since the loops hold iterators into the root and child lists.
void World::VisitLive(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    for (const auto& scene : scenes_)
        for (SceneObject* root : scene->roots_)
            if (!VisitTree(*root, includeInactive, visit)) return;
    if (survivors_)
        for (SceneObject* root : survivors_->roots_)
            if (!VisitTree(*root, includeInactive, visit)) return;
}

}  // namespace sb
