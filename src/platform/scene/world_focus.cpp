#include <algorithm>

#include "platform/scene/world.h"

namespace sb {

namespace {
// Asked to be destroyed, itself or with its object or an ancestor of it.
bool Going(const Component& c) {
    if (c.Owner().IsDestroying()) return true;
    for (const Transform* t = c.GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().IsDestroying()) return true;
    return false;
}
}  // namespace

void World::SetFocus(bool hasFocus) {
    // Every report is told, a repeated one too: a backend may hear only the losses.
    hasFocus_ = hasFocus;
    // Listed first and checked one by one: a notice may disable or destroy the ones after it.
    std::vector<Ref<Component>> told;
    for (const auto& object : pool_) {
        if (!object->live_ || !object->activeInHierarchy_) continue;
        for (const auto& c : object->components_)
            if (c->isEnabled_ && !c->destroying_ && !Going(*c)) told.emplace_back(c.get());
    }
    std::sort(told.begin(), told.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence_ < b->sequence_;
    });
    HoldingLoads([&] {
        NoticeScope notices(*this);
        for (const Ref<Component>& ref : told)
            if (Component* c = ref.Get(); c && c->isEnabled_ && !c->destroying_ && !Going(*c))
                c->OnFocusChanged(hasFocus);
    });
}

}  // namespace sb
