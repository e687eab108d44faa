#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace Ozmir::Scripts {

/// Base of a component that exists once for the whole run: `class AudioController : public
/// Singleton<AudioController>`. Its object survives scene loads; the copy that a reloaded scene
/// brings destroys its own object, so the first one keeps its state.
template <class T>
class Singleton : public sb::ComponentOf<T> {
public:
    /// The registered instance: found among the active loaded objects, or made on a new object named
    /// after T (its type name without namespaces), on first use.
    static T& Instance();
    /// The registered instance, or null: asks for none to be made.
    static T* Existing();

    /// Derived types that override this call it first. After it, `Existing() != this` marks a copy
    /// that is on its way out and must not act as the instance.
    void OnCreate() override;

private:
    static sb::Ref<T>& Registered();
};

}  // namespace Ozmir::Scripts

#include "utility/singleton_impl.h"
