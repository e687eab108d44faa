#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

namespace sb {

/// Names one click listener of a button, for taking it off again; 0 names none.
using ListenerId = uint32_t;

/// A UI element that answers a tap: the pointer goes down on it (or on a graphic under it) and comes
/// up still over it while it is interactable. Its click listeners then run, in the order they were
/// added. Listeners are the program's own wiring: a spawned copy of a button starts with none.
class Button : public ComponentOf<Button> {
public:
    /// A button that is not interactable ignores taps (as does one under a group that is not).
    bool interactable = true;

    Button() = default;
    Button(const Button& other);

    ListenerId AddListener(std::function<void()> listener);
    /// False when no listener has that id (removed already, or never added here).
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    int ListenerCount() const;

    /// Enabled on an active object, interactable itself and through every group above it.
    bool IsInteractable() const;
    /// Runs every listener now, as a tap does. A listener may add or remove listeners (one added
    /// runs from the next click on), disable or destroy the button, or load a scene.
    void InvokeClick();

private:
    struct Entry {
        ListenerId id;  // 0 once removed during a click
        std::function<void()> call;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
    int clicking_ = 0;  // > 0 while listeners run: removals only mark, so indices hold
};

}  // namespace sb
