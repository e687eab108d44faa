#pragma once

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "events/event_handler.h"
#include "platform/scene/message.h"

class EventController;

namespace detail {
/// Keeps the handler lists that were replaced while a raise may still be running over them, and
/// frees them once the outermost raise has ended. Raises and changes come from the main thread only.
class RetiredHandlerLists {
public:
    using Free = void (*)(const void*);
    /// Frees the list now when no raise runs, else when the last one ends.
    static void Retire(const void* list, Free free) {
        if (raising_ == 0) {
            free(list);
            return;
        }
        waiting_.push_back({list, free});
    }

    /// Lives for the length of one raise.
    class Raising {
    public:
        Raising() { ++raising_; }
        ~Raising() {
            if (--raising_ == 0 && !waiting_.empty()) FreeWaiting();
        }
        Raising(const Raising&) = delete;
    };

private:
    struct Waiting {
        const void* list;
        Free free;
    };
    static void FreeWaiting() {
        std::vector<Waiting> lists;
        lists.swap(waiting_);
        for (const Waiting& w : lists) w.free(w.list);
    }
    static inline int raising_ = 0;
    static inline std::vector<Waiting> waiting_;
};
}  // namespace detail

/// One event of the hub: its handler list, which only the hub raises. The list is immutable; a
/// subscribe or unsubscribe builds a new one and installs it with a compare-and-swap against the list
/// it read, so a raise runs over the list that was in place when it began, whatever its handlers
/// subscribe or unsubscribe. No subscriber is no list: such a raise reads one pointer.
template <class... Args>
class GameEvent {
public:
    using HandlerType = EventHandler<Args...>;

    explicit GameEvent(std::string_view name) : name_(name) {}
    GameEvent(const GameEvent&) = delete;
    ~GameEvent() { delete handlers_.load(); }

    std::string_view Name() const { return name_; }

    /// Appends the handler; one already in the list is appended again and called once more.
    void Subscribe(HandlerType handler) {
        const List* current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            List* next = current ? new List(*current) : new List();
            next->push_back(handler);
            if (Install(current, next)) return;
        }
    }
    /// Removes the last handler equal to this one; does nothing when none is.
    void Unsubscribe(HandlerType handler) {
        const List* current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            if (!current) return;
            size_t i = current->size();
            while (i > 0 && (*current)[i - 1] != handler) --i;
            if (i == 0) return;
            List* next = nullptr;  // removing the only handler leaves no list
            if (current->size() > 1) {
                next = new List(*current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
            if (Install(current, next)) return;
        }
    }
    /// Removes every handler (a new run starts with none).
    void UnsubscribeAll() {
        const List* current = handlers_.load(std::memory_order_acquire);
        while (current && !Install(current, nullptr)) {}
    }
    int SubscriberCount() const {
        const List* list = handlers_.load(std::memory_order_acquire);
        return list ? static_cast<int>(list->size()) : 0;
    }

private:
    friend class EventController;
    using List = std::vector<HandlerType>;

    /// Calls every handler of the list in place now, oldest first.
    void Raise(Args... args) const {
        const List* list = handlers_.load(std::memory_order_acquire);
        if (!list) return;
        detail::RetiredHandlerLists::Raising raising;  // keeps `list` alive if a handler replaces it
        for (const HandlerType& handler : *list) handler(args...);
    }

    /// Puts `next` in place of `expected`. When another writer got in first, `expected` becomes what
    /// it installed, `next` is dropped, and the caller builds again.
    bool Install(const List*& expected, List* next) {
        if (handlers_.compare_exchange_strong(expected, next, std::memory_order_acq_rel, std::memory_order_acquire)) {
            if (expected)
                detail::RetiredHandlerLists::Retire(expected,
                                                    [](const void* list) { delete static_cast<const List*>(list); });
            return true;
        }
        delete next;
        return false;
    }

    std::string_view name_;
    std::atomic<const List*> handlers_{nullptr};
};
