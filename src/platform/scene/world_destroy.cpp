#include <algorithm>

#include "platform/scene/world.h"

namespace sb {

namespace {
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectSubtree(child->Owner(), out);
}
}  // namespace

void World::Destroy(SceneObject& object, float delay) {
    if (object.destroying_) return;
    delay = UsableSeconds(delay, [&] { return "delayed destroy of " + object.Name(); });
    if (delay > 0) {
        delayedDestroys_.push_back(DelayedDestroy{Ref<SceneObject>(object), delay, 0, clock_.FrameCount()});
        return;
    }
    object.destroying_ = true;
    pendingDestroys_.emplace_back(&object);
    FlushDestroysBetweenFrames();
}

void World::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponentDestroys_.emplace_back(&component);
    FlushDestroysBetweenFrames();
}

void World::FlushDestroysBetweenFrames() {
    // As a load between frames happens at once; inside a frame, a load or a step, it waits.
    if (!inFrame_ && loading_ == 0 && notifying_ == 0) HoldingLoads([this] { FlushDestroys(); });
}

void World::Announce(const std::vector<Ref<Component>>& components) {
    NoticeScope notices(*this);
    // All are disabled before any is told it is destroyed.
    for (const auto& ref : components)
        if (Component* c = ref.Get()) {
            routines_.StopAll(*c);
            calls_.CancelAll(*c);
            if (c->isEnabled_) DisableComponent(*c);
        }
    for (const auto& ref : components)
        if (Component* c = ref.Get(); c && c->created_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
}

void World::FlushDestroys() {
    // Steps of the destroyed may destroy more; go on until nothing is left.
    while (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroys_);
        Announce(components);
        for (const auto& ref : components)
            if (Component* c = ref.Get()) Unregister(*c);
        CompactBuckets();
        for (const auto& ref : components)
            if (Component* c = ref.Get()) {
                auto& list = c->owner_->components_;
                list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
            }

        std::vector<Ref<SceneObject>> objects;
        objects.swap(pendingDestroys_);
        Teardown(objects);
    }
}

void World::Teardown(const std::vector<Ref<SceneObject>>& roots) {
    // Everything that goes is disabled first, then destroyed, then freed: no step of an object that
    // goes runs after any of them has been told it is destroyed. What goes is the trees as they stood
    // when this began, whatever the notices move.
    std::vector<SceneObject*> subtree;
    for (const auto& root : roots)
        if (SceneObject* o = root.Get()) CollectSubtree(*o, subtree);
    std::vector<Ref<Component>> components;
    std::vector<Ref<SceneObject>> members;
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        members.emplace_back(o);
        for (auto& c : o->components_) components.emplace_back(c.get());
    }
    Announce(components);
    // The steps above may have put new objects under the ones that go: those go too, unannounced.
    FreeTrees(roots);
    // A member that a notice moved out of the trees was told it is destroyed all the same: it goes.
    std::vector<Ref<SceneObject>> movedOut;
    for (const auto& member : members)
        if (member) movedOut.push_back(member);
    if (!movedOut.empty()) FreeTrees(movedOut);
}

void World::FreeTrees(const std::vector<Ref<SceneObject>>& roots) {
    std::vector<SceneObject*> subtree;
    for (const auto& root : roots)
        if (SceneObject* o = root.Get()) CollectSubtree(*o, subtree);
    for (SceneObject* o : subtree)
        for (auto& c : o->components_) Unregister(*c);
    CompactBuckets();
    for (auto root = roots.rbegin(); root != roots.rend(); ++root)
        if (SceneObject* o = root->Get()) Free(*o);
}

void World::CollectRoots(const Scene& scene, std::vector<Ref<SceneObject>>& out) {
    out.insert(out.end(), scene.roots_.begin(), scene.roots_.end());
    out.insert(out.end(), scene.templates_.begin(), scene.templates_.end());
}

void World::TeardownScene(Scene& scene) {
    auto everything = [&] {
        std::vector<Ref<SceneObject>> roots;
        CollectRoots(scene, roots);
        return roots;
    };
    // Steps of what goes may make new objects in the scene; they go as well, and past a few rounds
    // without being told.
    for (int round = 0; round < kMaxLoadRounds && !(scene.roots_.empty() && scene.templates_.empty()); ++round) {
        Teardown(everything());
        FlushDestroys();
    }
    FreeTrees(everything());
}

void World::Unregister(Component& c) {
    if (c.removed_) return;
    c.destroying_ = true;
    c.removed_ = true;
    ++removedFromBuckets_;
}

void World::CompactBuckets() {
    if (removedFromBuckets_ == 0) return;
    auto compact = [](std::map<int, std::vector<Component*>>& buckets) {
        for (auto& [order, list] : buckets)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Component* c) { return c->removed_; }),
                       list.end());
    };
    compact(updates_);
    compact(lateUpdates_);
    removedFromBuckets_ = 0;
}

void World::Free(SceneObject& object) {
    Transform& t = object.transform_;
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
    } else {
        RemoveRoot(object);
    }
    while (!t.children_.empty()) Free(t.children_.back()->Owner());
    const size_t index = object.poolIndex_;
    if (index != pool_.size() - 1) {
        std::swap(pool_[index], pool_.back());
        pool_[index]->poolIndex_ = index;
    }
    pool_.pop_back();
}

}  // namespace sb
