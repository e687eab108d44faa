#include "platform/ui/button.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace sb {

// Listeners hold the program's receivers, which a copy does not share.
Button::Button(const Button& other) : ComponentOf<Button>(other), interactable(other.interactable) {}

ListenerId Button::AddListener(std::function<void()> listener) {
    if (!listener) {
        Log("button on " + Owner().Name() + ": an empty click listener was not added");
        return 0;
    }
    const ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool Button::RemoveListener(ListenerId id) {
    if (id == 0) return false;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].id != id) continue;
        if (clicking_ > 0) {
            listeners_[i].id = 0;  // dropped once the click is over
        } else {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

void Button::RemoveAllListeners() {
    if (clicking_ == 0) {
        listeners_.clear();
        return;
    }
    for (Entry& e : listeners_) e.id = 0;
}

int Button::ListenerCount() const {
    return static_cast<int>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.id != 0; }));
}

bool Button::IsInteractable() const { return IsActiveAndEnabled() && interactable && GroupsOf(Owner()).interactable; }

void Button::InvokeClick() {
    Ref<Button> self(this);
    ++clicking_;
    // Listeners added by a listener wait for the next click.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (listeners_[i].id == 0) continue;
        // A copy runs, so a listener that removes itself (or whose button goes) is not freed under it.
        const std::function<void()> call = listeners_[i].call;
        call();
        if (!self) return;  // freed by a load made between frames: touch nothing more
    }
    if (--clicking_ == 0)
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.id == 0; }),
                         listeners_.end());
}

}  // namespace sb
