#pragma once

// The template bodies of Singleton<T>; singleton.h includes this after the class.

#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace Ozmir::Scripts {

template <class T>
sb::Ref<T>& Singleton<T>::Registered() {
    // A handle, not a pointer: once the object goes (a test's world ends) it reads as absent and
    // the next world starts with none.
    static sb::Ref<T> registered;
    return registered;
}

template <class T>
T* Singleton<T>::Existing() {
    return Registered().Get();
}

template <class T>
T& Singleton<T>::Instance() {
    sb::Ref<T>& registered = Registered();
    if (T* kept = registered.Get()) return *kept;

    sb::World& world = sb::World::Current();
    // Active ones only: an inactive one has not woken, and its sources could not play anyway.
    if (T* found = world.FindObjectOfType<T>(false)) {
        registered = found;
        return *found;
    }

    sb::Scene* scene = world.ActiveScene();
    if (!scene) scene = &world.CreateScene("Untitled");
    sb::SceneObject& object = scene->CreateObject("");
    // Made asleep, so that its name and the registration are in place before T's first step runs.
    object.SetActive(false);
    T& made = object.AddComponent<T>();
    std::string name = made.TypeName();
    const size_t qualified = name.rfind("::", name.find('<'));
    if (qualified != std::string::npos) name.erase(0, qualified + 2);
    object.SetName(std::move(name));
    registered = &made;
    object.SetActive(true);
    return made;
}

template <class T>
void Singleton<T>::OnCreate() {
    T& self = static_cast<T&>(*this);
    sb::World& world = this->GetWorld();
    sb::Ref<T>& registered = Registered();
    T* kept = registered.Get();
    if (!kept || kept == &self) {
        registered = &self;
        world.SurviveLoads(this->Owner());
        return;
    }
    // A copy (a reloaded scene brings one). It is not marked to survive: that would keep its whole
    // root, and everything else under it, alive after the copy itself has gone.
    if (kept->GetTransform().IsChildOf(this->GetTransform())) {
        // Its object holds the kept one: only this component goes.
        world.Destroy(static_cast<sb::Component&>(*this));
        return;
    }
    // Switched off first, so nothing of it wakes before it goes at the end of the frame: its
    // sources start no music, its components subscribe to nothing.
    this->Owner().SetActive(false);
    world.Destroy(this->Owner());
}

}  // namespace Ozmir::Scripts
