#pragma once

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace Extensions {

/// Component lookups and additions starting from a component: they act on its scene object.
struct ComponentExtensions {
    /// A new T on the component's object.
    template <class T>
    static T& AddComponent(const sb::Component& component) {
        return component.Owner().AddComponent<T>();
    }
    /// The object's first T, added when it has none.
    template <class T>
    static T& GetOrAddComponent(const sb::Component& component) {
        return SceneObjectGetOrAdd<T>(component.Owner());
    }
    template <class T>
    static bool HasComponent(const sb::Component& component) {
        return component.Owner().GetComponent<T>() != nullptr;
    }

private:
    template <class T>
    static T& SceneObjectGetOrAdd(sb::SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }
    friend struct SceneObjectExtensions;
};

/// The same, starting from the scene object.
struct SceneObjectExtensions {
    template <class T>
    static T& GetOrAddComponent(sb::SceneObject& object) {
        return ComponentExtensions::SceneObjectGetOrAdd<T>(object);
    }
    template <class T>
    static bool HasComponent(const sb::SceneObject& object) {
        return object.GetComponent<T>() != nullptr;
    }
};

}  // namespace Extensions
