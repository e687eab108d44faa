/*
 * Keeps what an animator holds between frames: its controller, parameter values, layer states,
 * bones and pose buffers. SetController drops the old binding, Restart refills values_ and layers_
 * from the controller, and Bind then finds the bones and sizes the buffers, which needs layers_
 * filled first. The setters and getters reach values_ through Lookup, which turns a name and kind
 * into an index. The animator is registered with the world's AnimationSystem from OnCreate until
 * OnDestroy or the destructor, whichever comes first.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
// The first object called `name` in the subtree, the root included, depth first in child order.
Transform* FindBone(Transform& root, const std::string& name) {
    if (root.Owner().Name() == name) return &root;
    for (Transform* child : root.Children())
        if (Transform* found = FindBone(*child, name)) return found;
    return nullptr;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Members not named here take their defaults, so the copy is unregistered and unbound. Sharing
// system_ and slot_ would let the copy's removal clear the original's place in the system's list.
Animator::Animator(const Animator& other) : ComponentOf<Animator>(other), controller_(other.controller_) {
    Restart();
    // Must follow Restart, which fills values_ with the defaults.
    values_ = other.values_;
}

// The system holds plain pointers, so an animator must not go while still listed. After OnDestroy
// this does nothing, because Remove has cleared system_.
Animator::~Animator() { Unregister(); }

void Animator::OnCreate() { GetWorld().System<AnimationSystem>().Add(*this); }

void Animator::OnDestroy() { Unregister(); }

void Animator::Unregister() {
    if (system_) system_->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The bones and buffers belong to the old controller's bone list. With bound_ false, Bind
    // rebuilds them, here or in a later Reset.
    bound_ = false;
    bones_.clear();
    output_.clear();
    frozen_.clear();
    Restart();
    // Bound at once when the object runs, so that missing bones are told of where the controller is set.
    if (IsActiveAndEnabled()) Bind();
}

// Parameters at their defaults and every layer in its initial state at time 0, with no pose yet.
void Animator::Restart() {
    // Raised even when there is no controller, so that a frame under way can tell that a handler
    // restarted the animator and drop the rest of its work.
    ++generation_;
    values_.clear();
    layers_.clear();
    // Only the contents are cleared, to weight 0; the sizes stay, so Reset can go on with the
    // bones already found.
    for (BonePose& pose : output_) pose = BonePose{};
    for (BonePose& pose : frozen_) pose = BonePose{};
    if (!controller_) return;
    for (int i = 0; i < controller_->ParameterCount(); ++i) {
        const AnimatorController::Parameter& p = controller_->ParameterAt(i);
        values_.push_back(Value{p.defaultFloat, p.defaultInt});
    }
    // The list was cleared above, so each layer starts fresh: time 0, no blend, events at time 0
    // due. A layer without states keeps state -1, which CurrentState reports as empty.
    layers_.resize(controller_->Layers().size());
    for (size_t l = 0; l < layers_.size(); ++l)
        if (!controller_->Layers()[l].states.empty()) layers_[l].state = controller_->Layers()[l].initial;
}

void Animator::Bind() {
    bound_ = true;
    if (!controller_) return;
    const std::vector<std::string>& names = controller_->Bones();
    // A bone that is not found keeps its empty reference, so the indices still match the
    // controller's bone list.
    bones_.assign(names.size(), Ref<Transform>());
    // One pose per layer and bone, layer by layer: with 3 bones and 2 layers there are 6, and bone
    // 2 of layer 1 is at 1 * 3 + 2 = 5.
    output_.assign(names.size() * layers_.size(), BonePose{});
    frozen_.assign(names.size() * layers_.size(), BonePose{});
    std::string missing;
    for (size_t b = 0; b < names.size(); ++b) {
        if (Transform* bone = FindBone(GetTransform(), names[b]))
            bones_[b] = bone;
        else
            missing += (missing.empty() ? "'" : ", '") + names[b] + "'";
    }
    if (!missing.empty())
        Log("animation: '" + Owner().Name() + "' has no bone " + missing + " under it for controller '" +
            controller_->Name() + "'; the keys of those bones are skipped");
}

void Animator::Reset() {
    if (!controller_) return;
    Restart();
    // A disabled animator restarts its state but writes no pose.
    if (!IsActiveAndEnabled()) return;
    if (!bound_) Bind();
    // Binding comes first because the poses go into buffers that Bind sizes. Every layer is
    // computed before the one write, since later layers override earlier ones.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) ComputePose(l);
    WritePose();
}

// ---- Parameters ----

bool Animator::FirstWarning(std::string_view key) const {
    // warned_ is not cleared by Restart or SetController, so a name is logged once in the
    // animator's whole life. It is mutable because the const getters report mistakes too.
    for (const std::string& w : warned_)
        if (w == key) return false;
    warned_.emplace_back(key);
    return true;
}

// The parameter's index, or -1 (logged once per name) when the controller has none of that kind.
int Animator::Lookup(std::string_view name, ParameterKind kind, const char* asWhat) const {
    if (!controller_) {
        // One key serves all names here, so without a controller only the first request is logged.
        if (FirstWarning(""))
            Log("animation: an animator without a controller was asked for parameter '" + std::string(name) + "'");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        if (FirstWarning(name))
            Log("animation: controller '" + controller_->Name() + "' has no parameter '" + std::string(name) +
                "' (asked for as " + asWhat + ")");
        return -1;
    }
    const ParameterKind actual = controller_->ParameterAt(index).kind;
    // Kinds are not converted: SetInteger on a float parameter changes nothing and GetInteger on
    // it gives 0.
    if (actual != kind) {
        if (FirstWarning(name))
            Log("animation: parameter '" + std::string(name) + "' of controller '" + controller_->Name() + "' is " +
                ParameterKindName(actual) + ", not " + asWhat);
        return -1;
    }
    return index;
}

void Animator::SetInteger(std::string_view name, int value) {
    // The index fits values_ because Restart adds one value per parameter in the controller's
    // order.
    if (const int p = Lookup(name, ParameterKind::Int, "an int"); p >= 0) values_[p].i = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int p = Lookup(name, ParameterKind::Float, "a float"); p >= 0) values_[p].f = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int p = Lookup(name, ParameterKind::Bool, "a bool"); p >= 0) values_[p].i = value ? 1 : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int p = Lookup(name, ParameterKind::Trigger, "a trigger"); p >= 0) values_[p].i = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int p = Lookup(name, ParameterKind::Trigger, "a trigger"); p >= 0) values_[p].i = 0;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Lookup(name, ParameterKind::Int, "an int");
    return p >= 0 ? values_[p].i : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Lookup(name, ParameterKind::Float, "a float");
    return p >= 0 ? values_[p].f : 0;
}

bool Animator::GetBool(std::string_view name) const {
    // A trigger reads as whether it is still set.
    if (controller_) {
        // Triggers are answered before Lookup, which would take one for a parameter of the wrong
        // kind, log it and give false.
        const int p = controller_->FindParameter(name);
        if (p >= 0 && controller_->ParameterAt(p).kind == ParameterKind::Trigger) return values_[p].i != 0;
    }
    const int p = Lookup(name, ParameterKind::Bool, "a bool");
    return p >= 0 && values_[p].i != 0;
}

// ---- State, for the game's checks and for tests ----

std::string_view Animator::CurrentState(int layer) const {
    // The returned view points into the controller's own state name, so it must not be kept after
    // that controller is released.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return {};
    return controller_->Layers()[layer].states[layers_[layer].state].name;
}

double Animator::StateTime(int layer) const {
    // Not wrapped for loops: two and a half rounds of a 2 s clip read as 5. A layer out of range
    // gives 0.
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].time : 0;
}

bool Animator::InBlend(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].blend > 0;
}

}  // namespace sb
