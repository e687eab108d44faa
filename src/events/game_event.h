#pragma once

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "events/event_handler.h"
#include "platform/scene/message.h"

class EventController;

/// One event of the hub: its handler list, which only the hub raises. The list is immutable; a
/// subscribe or unsubscribe builds a new one and swaps it in, so a raise runs over the list that was
/// in place when it began, whatever its handlers subscribe or unsubscribe.
template <class... Args>
class GameEvent {
public:
    using HandlerType = EventHandler<Args...>;

    explicit GameEvent(std::string_view name) : name_(name) {}
    GameEvent(const GameEvent&) = delete;

    std::string_view Name() const { return name_; }

    /// Appends the handler; one already in the list is appended again and called once more.
    void Subscribe(HandlerType handler) {
        Replace([&](const Shared& old) -> Shared {
            auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
            next->push_back(handler);
            return next;
        });
    }
    /// Removes the last handler equal to this one; does nothing when none is.
    void Unsubscribe(HandlerType handler) {
        Replace([&](const Shared& old) -> Shared {
            if (!old) return old;
            for (size_t i = old->size(); i-- > 0;) {
                if ((*old)[i] != handler) continue;
                if (old->size() == 1) return nullptr;  // an empty list is no list
                auto next = std::make_shared<List>(*old);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                return next;
            }
            return old;  // unchanged
        });
    }
    int SubscriberCount() const {
        const auto list = std::atomic_load(&handlers_);
        return list ? static_cast<int>(list->size()) : 0;
    }

private:
    friend class EventController;
    using List = std::vector<HandlerType>;
    using Shared = std::shared_ptr<const List>;

    /// Calls every handler of the list in place now, oldest first.
    void Raise(Args... args) const {
        const Shared list = std::atomic_load(&handlers_);
        if (!list) return;
        for (const HandlerType& handler : *list) handler(args...);
    }

    // Read, build, and install against what was read; a writer that got in first means building again.
    template <class Build>
    void Replace(Build build) {
        Shared current = std::atomic_load(&handlers_);
        for (;;) {
            Shared next = build(current);
            if (next == current) return;
            if (std::atomic_compare_exchange_strong(&handlers_, &current, next)) return;
        }
    }

    std::string_view name_;
    Shared handlers_;
};
