#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/message.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace sb {

class Scene;
class World;

/// An object of a scene: a transform in the hierarchy and the components that give it behaviour.
/// Objects are made by a Scene (CreateObject, CreateTemplate) or by World::Spawn.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    /// Layers are 0 to 31; others are refused with a log line.
    void SetLayer(int layer);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return *world_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Live objects run their components; spawn templates and their children never do.
    bool IsLive() const { return live_; }
    /// Destruction has been asked for; it happens at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    /// On this object or the nearest ancestor; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const SceneObject& o = t->Owner();
            if (!includeInactive && !o.activeInHierarchy_) continue;
            if (T* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    /// On this object or a descendant, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.Children())
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const { return *components_[index]; }

    // Named messages: every component with an operation of that name receives it. Only active
    // objects take part. Nobody answering is not an error, but it is logged (the Try forms don't).
    void SendMessage(std::string_view name, const MessageArg& arg = {});
    /// To this object and each of its ancestors.
    void SendMessageUp(std::string_view name, const MessageArg& arg = {});
    /// To this object and all of its descendants.
    void SendMessageDown(std::string_view name, const MessageArg& arg = {});
    /// Like SendMessage, but says whether any component answered and logs nothing when none did, for
    /// senders that report a missing receiver their own way.
    bool TrySendMessage(std::string_view name, const MessageArg& arg = {}) { return Deliver(name, arg); }
    /// Like SendMessageUp, but says whether any component answered and logs nothing when none did.
    bool TrySendMessageUp(std::string_view name, const MessageArg& arg = {});

private:
    friend class World;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    bool Deliver(std::string_view name, const MessageArg& arg);
    bool DeliverDown(std::string_view name, const MessageArg& arg);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const Transform* child : transform_.Children()) child->Owner().CollectInChildren(out, includeInactive);
    }

    World* world_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = true;
    bool destroying_ = false;
    bool surviveLoads_ = false;
    size_t poolIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sb
