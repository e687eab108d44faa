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
    /// The registered instance: found among the loaded objects, or made on a new object named "T"
    /// (TypeName()), on first use.
    static T& Instance();
    /// The registered instance, or null: asks for none to be made.
    static T* Existing();

    /// Derived types that override this call it first.
    void OnCreate() override;

private:
    static sb::Ref<T>& Registered();
};

}  // namespace Ozmir::Scripts

#include "utility/singleton_impl.h"
