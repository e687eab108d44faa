/*
 * Passes named messages to the components of an object, its ancestors or its descendants, and
 * leaves activation and attaching to the World. The sending methods all come down to Deliver,
 * which reports whether a component's Invoke returned true; the plain forms log a message that
 * nobody answered.
 */
#include "platform/scene/scene_object.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log("layer " + std::to_string(layer) + " refused for " + name_ + ": layers are 0 to 31");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) { world_->SetActive(*this, active); }

void SceneObject::Attach(std::unique_ptr<Component> component) { world_->Attach(*this, std::move(component)); }

bool SceneObject::Deliver(std::string_view name, const MessageArg& arg) {
    if (!activeInHierarchy_ || !live_) return false;
    bool delivered = false;
    // By index: a receiver may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // There is no early exit: later components still receive the message after one has
        // answered. Those being destroyed are passed over.
        if (!c.destroying_ && c.Invoke(name, arg)) delivered = true;
    }
    return delivered;
}

namespace {
void ReportUnanswered(const SceneObject& from, std::string_view name) {
    Log("message " + std::string(name) + " from " + from.Name() + " had no receiver");
}
}  // namespace

void SceneObject::SendMessage(std::string_view name, const MessageArg& arg) {
    if (!Deliver(name, arg)) ReportUnanswered(*this, name);
}

void SceneObject::SendMessageUp(std::string_view name, const MessageArg& arg) {
    // A receiver may destroy this object, so the handle is tested after delivery and before the
    // name is read for the log.
    Ref<SceneObject> self(this);
    if (!TrySendMessageUp(name, arg) && self) ReportUnanswered(*this, name);
}

bool SceneObject::TrySendMessageUp(std::string_view name, const MessageArg& arg) {
    bool delivered = false;
    // The |= does not short-circuit, so ancestors further up are still reached after an answer. An
    // inactive ancestor delivers nothing but does not end the walk.
    for (Transform* t = &transform_; t; t = t->Parent()) delivered |= t->Owner().Deliver(name, arg);
    return delivered;
}

bool SceneObject::DeliverDown(std::string_view name, const MessageArg& arg) {
    // An inactive object ends the descent for its whole subtree.
    if (!activeInHierarchy_) return false;
    bool delivered = Deliver(name, arg);
    // The child list is read afresh on each turn, by index, because a receiver may add or remove
    // children while the loop runs.
    for (size_t i = 0; i < transform_.Children().size(); ++i)
        delivered |= transform_.Children()[i]->Owner().DeliverDown(name, arg);
    return delivered;
}

void SceneObject::SendMessageDown(std::string_view name, const MessageArg& arg) {
    if (!DeliverDown(name, arg)) ReportUnanswered(*this, name);
}

}  // namespace sb
