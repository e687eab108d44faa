/*
 * Copies an object tree in passes: first the objects and transforms, then their components, then
 * the references among those. Both Spawn forms end in Copy, which records in a CopyMap which copy
 * stands for which original and uses it to turn references inside the tree towards the copy. Only
 * then is the copy placed, its activity settled and its components registered and woken, so no
 * creation step sees a half-made tree.
 */
#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
// The index fills the upper 32 bits and the generation the lower: index 1 with generation 3 gives
// 4294967299.
uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

struct CopyMap {
    std::unordered_map<uint64_t, ObjectId> ids;  // original id -> copy's id
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    void Add(const Object& from, const Object& to) { ids[Key(from.Id())] = to.Id(); }
};
}  // namespace

SceneObject& World::Spawn(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    const Pose pose{position, rotation};
    return Copy(original, parent, &pose);
}

// Without a pose the copy keeps the original's local position, rotation and scale, now relative to
// the new parent.
SceneObject& World::Spawn(const SceneObject& original, Transform* parent) { return Copy(original, parent, nullptr); }

SceneObject& World::Copy(const SceneObject& original, Transform* parent, const Pose* pose) {
    if (parent && !parent->Owner().live_) {
        Log("a copy cannot go under the spawn template " + parent->Owner().Name() + "; it is placed at the root");
        parent = nullptr;
    }
    Scene* scene = parent ? parent->Owner().GetScene() : activeScene_;
    CopyMap map;

    // Objects first, so that every reference into the tree has somewhere to point.
    std::function<SceneObject&(const SceneObject&, Transform*)> copyTree = [&](const SceneObject& from,
                                                                               Transform* under) -> SceneObject& {
        SceneObject& to = NewObject(scene, from.Name(), true);
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        to.activeSelf_ = from.activeSelf_;
        to.activeInHierarchy_ = false;  // settled once the whole copy is in place
        const Transform& ft = from.transform_;
        Transform& tt = to.transform_;
        tt.localPosition_ = ft.localPosition_;
        tt.localRotation_ = ft.localRotation_;
        tt.localScale_ = ft.localScale_;
        if (under) {
            // A new object starts among the roots, so a child must leave them before it hangs
            // under its parent.
            RemoveRoot(to);
            tt.parent_ = under;
            under->children_.push_back(&tt);
        }
        map.Add(from, to);
        map.Add(ft, tt);
        map.objects.emplace_back(&from, &to);
        // The copy is not linked to the requested parent yet, so spawning a tree under one of its
        // own members does not make this walk meet the copy.
        for (const Transform* child : ft.children_) copyTree(child->Owner(), &tt);
        return to;
    };
    SceneObject& root = copyTree(original, nullptr);

    // Components, copied field by field; the Refs among their fields are noted as they are copied.
    std::vector<RefBase*> fixups;
    std::vector<Component*> copies;
    detail::CloneFixups() = &fixups;
    for (auto& [from, to] : map.objects) {
        for (const auto& c : from->components_) {
            if (c->removed_) continue;
            std::unique_ptr<Component> clone = c->Clone();
            map.Add(*c, *clone);
            clone->owner_ = to;
            copies.push_back(clone.get());
            to->components_.push_back(std::move(clone));
        }
    }
    // fixups is local, so the shared pointer to it must not outlive this function.
    detail::CloneFixups() = nullptr;
    // Run after all components are cloned, so a Ref to a later component is found too. One that
    // points outside the tree has no entry and keeps its target.
    for (RefBase* ref : fixups) {
        auto it = map.ids.find(Key(ref->Id()));
        if (it != map.ids.end()) ref->Retarget(it->second);
    }

    // Place the copy, settle its activity, then bring it to life.
    if (parent) {
        RemoveRoot(root);
        root.transform_.parent_ = parent;
        parent->children_.push_back(&root.transform_);
    }
    SetSceneRecursive(root, root.transform_.parent_ ? parent->Owner().scene_ : root.scene_);
    if (pose) {
        root.transform_.SetPosition(pose->position);
        root.transform_.SetRotation(pose->rotation);
    }
    SettleActivity(root, !parent || parent->Owner().activeInHierarchy_);
    for (Component* c : copies) Register(*c);
    // During a scene build the copies join the batch that BuildScene wakes once the outermost
    // builder is done.
    if (deferWake_ > 0) {
        deferred_.insert(deferred_.end(), copies.begin(), copies.end());
    } else {
        std::vector<Component*> wake;
        CollectActive(root, wake);
        Wake(wake);
    }
    return root;
}

// Copy leaves out removed components, so they are not counted: of A, removed B and C, C is at
// index 1 in the copy. This holds only while neither list has been changed since the copy was
// made.
Component& World::Counterpart(const Component& original, SceneObject& copy) const {
    const auto& from = original.owner_->components_;
    int index = 0;
    for (const auto& c : from) {
        if (c.get() == &original) break;
        if (!c->removed_) ++index;
    }
    return *copy.components_[index];
}

}  // namespace sb
