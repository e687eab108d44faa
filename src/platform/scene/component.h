#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/message.h"
#include "platform/scene/object.h"
#include "platform/scene/operations.h"
#include "platform/scene/routine.h"

namespace sb {

class SceneObject;
class Transform;
class Volume;
class World;

/// Which per-frame steps a component type overrides; the frame skips the others.
enum ComponentStep : uint8_t { kStepStart = 1, kStepUpdate = 2, kStepLateUpdate = 4, kAllSteps = 7 };

/// Base of every component. The engine calls the virtual steps at fixed moments of an object's life
/// and of each frame. Derive through ComponentOf<Self>, which gives copying, the operation table and
/// the execution order of the type.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is live and active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Its destruction has been asked for (it goes at the end of the frame).
    bool IsDestroying() const { return destroying_; }

    // Steps, called by the engine.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// The first-frame step: once the step that enabled the component has returned, before the
    /// component's first fixed step (its body's) and its first update.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    /// The app gained or lost the focus (another app came in front, the tab was hidden): told to
    /// every enabled component of an active object at each report (World::SetFocus). On a loss, a
    /// press held on screen has been let go without a release.
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnTriggerEnter(Volume&) {}
    virtual void OnTriggerExit(Volume&) {}
    virtual void OnDestroy() {}

    /// Lower runs earlier, within each step of a frame and of a scene load.
    int ExecutionOrder() const { return order_; }
    virtual const OperationTable& Operations() const;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::string TypeName() const;

    // Timed calls of this component's own operations by name, in game time. They go on while the
    // component is disabled or its object inactive, and go with the component. A delay or interval
    // that is not a finite number is logged and taken as 0; an interval of 0 or less repeats the call
    // once per frame, never more often.
    void CallLater(std::string_view operation, float delay);
    void CallRepeating(std::string_view operation, float delay, float interval);
    /// Cancels every pending call of that name.
    void CancelCall(std::string_view operation);
    void CancelAllCalls();
    bool IsCallPending(std::string_view operation) const;

    // Timed routines owned by this component; they stop when its object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls operation `name` of this component, if it has one; true when it did.
    bool Invoke(std::string_view name, const MessageArg& arg = {});

protected:
    void SetStepInfo(int order, uint8_t steps) {
        order_ = order;
        steps_ = steps;
    }

private:
    friend class World;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    uint64_t sequence_ = 0;  // creation order, for ties in execution order
    int order_ = 0;
    uint8_t steps_ = kAllSteps;
    bool enabled_ = true;
    bool created_ = false;    // OnCreate has run
    bool isEnabled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;  // waits in the world's list of first frames
    bool destroying_ = false;   // destruction asked for
    bool destroyed_ = false;    // OnDestroy has run
    bool removed_ = false;      // out of the frame's lists; freed next
};

namespace detail {
// A step a type does not declare has the base's member type.
template <class Method>
constexpr bool Overrides() {
    return !std::is_same_v<Method, void (Component::*)()>;
}
}  // namespace detail

/// The base to derive components from: `class Hand : public ComponentOf<Hand> { ... };`.
/// A type may declare `static constexpr int kExecutionOrder = -60;` and
/// `static void RegisterOperations(sb::OperationRegistrar<Self>& ops)` to expose operations by name.
template <class Self, class Base = Component>
class ComponentOf : public Base {
public:
    ComponentOf() { this->SetStepInfo(Order(), Steps()); }
    ComponentOf(const ComponentOf& other) : Base(other) { this->SetStepInfo(Order(), Steps()); }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }

    const OperationTable& Operations() const override {
        static const OperationTable table = [this] {
            OperationTable t = this->Base::Operations();  // inherited operations first
            if constexpr (requires(sb::OperationRegistrar<Self> & ops) { Self::RegisterOperations(ops); }) {
                sb::OperationRegistrar<Self> ops(t);
                Self::RegisterOperations(ops);
            }
            return t;
        }();
        return table;
    }

private:
    static constexpr int Order() {
        if constexpr (requires { Self::kExecutionOrder; })
            return Self::kExecutionOrder;
        else
            return 0;
    }
    static constexpr uint8_t Steps() {
        uint8_t steps = 0;
        if (detail::Overrides<decltype(&Self::OnStart)>()) steps |= kStepStart;
        if (detail::Overrides<decltype(&Self::OnUpdate)>()) steps |= kStepUpdate;
        if (detail::Overrides<decltype(&Self::OnLateUpdate)>()) steps |= kStepLateUpdate;
        return steps;
    }
};

}  // namespace sb
