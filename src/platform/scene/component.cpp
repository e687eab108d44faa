/*
 * Passes a component's requests on to its owner's world, which carries out enabling, timed calls
 * and routines with the component as their subject. SetEnabled and IsActiveAndEnabled allow for a
 * missing owner; the scheduling methods do not, so they need a component already attached to an
 * object. Invoke instead finds an operation by name in the type's own table.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

// A copy keeps the field values and the enabled flag; it has not been created, enabled or started.
Component::Component(const Component& other)
    : Object(other), order_(other.order_), steps_(other.steps_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

World& Component::GetWorld() const { return owner_->GetWorld(); }

// Without an owner there is no world to tell, so just the flag changes. With one, the world gets
// the request while enabled_ still holds the old value.
void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (owner_)
        owner_->GetWorld().SetEnabled(*this, enabled);
    else
        enabled_ = enabled;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->IsLive() && owner_->ActiveInHierarchy();
}

// The empty table from which ComponentOf's chain of inherited operations starts.
const OperationTable& Component::Operations() const {
    static const OperationTable none;
    return none;
}

// The demangler allocates its result with malloc, so the text is copied before the free. If it
// fails, the mangled name is returned.
std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

namespace {
std::string CallName(const Component& c, const char* kind, std::string_view operation, const char* what) {
    return std::string(kind) + " of " + std::string(operation) + " on " + c.Owner().Name() + ", " + what;
}
}  // namespace

void Component::CallLater(std::string_view operation, float delay) {
    World& world = GetWorld();
    delay = UsableSeconds(delay, [&] { return CallName(*this, "CallLater", operation, "delay"); });
    world.Calls().Schedule(*this, operation, delay, -1, world.FrameCount());
}

void Component::CallRepeating(std::string_view operation, float delay, float interval) {
    World& world = GetWorld();
    delay = UsableSeconds(delay, [&] { return CallName(*this, "CallRepeating", operation, "delay"); });
    interval = UsableSeconds(interval, [&] { return CallName(*this, "CallRepeating", operation, "interval"); });
    // CallLater passes -1 for a call that does not repeat, so a negative interval must not get
    // through: -2 becomes 0, which repeats once per frame.
    world.Calls().Schedule(*this, operation, delay, interval < 0 ? 0 : interval, world.FrameCount());
}

void Component::CancelCall(std::string_view operation) { GetWorld().Calls().Cancel(*this, operation); }

void Component::CancelAllCalls() { GetWorld().Calls().CancelAll(*this); }

bool Component::IsCallPending(std::string_view operation) const {
    return GetWorld().Calls().IsPending(*this, operation);
}

RoutineId Component::StartRoutine(Routine routine) {
    World& world = GetWorld();
    World::NoticeScope notices(world);  // the routine runs at once, to its first wait
    return world.RoutineScheduler().Start(*this, std::move(routine), world.FrameCount());
}

void Component::StopRoutine(RoutineId id) { GetWorld().RoutineScheduler().Stop(id); }

void Component::StopAllRoutines() { GetWorld().RoutineScheduler().StopAll(*this); }

bool Component::Invoke(std::string_view name, const MessageArg& arg) {
    const OperationTable::Call* call = Operations().Find(name);
    if (!call) return false;
    // Opened once the operation is known to exist, and held until its call has returned.
    World::NoticeScope notices(GetWorld());
    (*call)(*this, arg);
    return true;
}

}  // namespace sb
