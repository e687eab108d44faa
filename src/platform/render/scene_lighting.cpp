#include "platform/render/scene_lighting.h"

namespace sb {

// Enable order matters here (the first sun, the last environment), so a leaving entry closes
// the gap instead of taking the last one's place.
template <class T>
void SceneLighting::AddTo(std::vector<T*>& list, T& item) {
    if (item.list_) return;
    item.list_ = this;
    item.slot_ = list.size();
    list.push_back(&item);
}

template <class T>
void SceneLighting::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.list_ != this) return;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(item.slot_));
    for (size_t i = item.slot_; i < list.size(); ++i) list[i]->slot_ = i;
    item.list_ = nullptr;
}

const Light* SceneLighting::Sun() const {
    for (const Light* light : lights_)
        if (light->kind == Light::Kind::Directional) return light;
    return nullptr;
}

const Environment* SceneLighting::CurrentEnvironment() const {
    return environments_.empty() ? nullptr : environments_.back();
}

void SceneLighting::Add(Light& light) { AddTo(lights_, light); }
void SceneLighting::Remove(Light& light) { RemoveFrom(lights_, light); }
void SceneLighting::Add(Environment& environment) { AddTo(environments_, environment); }
void SceneLighting::Remove(Environment& environment) { RemoveFrom(environments_, environment); }

}  // namespace sb
