#pragma once

#include <type_traits>

namespace detail {
/// The class a pointer to member belongs to.
template <class Member>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
    using Type = C;
};
}  // namespace detail

/// A handler of a hub event: one receiving object and one of its methods, called with the event's
/// payload. Two handlers are equal when they name the same receiver and the same method, so a
/// handler built afresh for an unsubscribe removes the one built for the subscribe.
template <class... Args>
class EventHandler {
public:
    /// `EventHandler<bool>::Of<&Hand::SendUnfreezeEvent>(*this)`.
    template <auto Method, class T>
    static EventHandler Of(T& receiver) {
        static_assert(std::is_invocable_v<decltype(Method), T&, Args...>, "the method must take the event's payload");
        // Kept as the class that declares the method, so a method inherited from a base makes the
        // same handler whether the receiver is named as the base or as its own type.
        using Declarer = typename detail::MemberClass<decltype(Method)>::Type;
        Declarer& self = receiver;
        return EventHandler(&self, &Call<Declarer, Method>);
    }

    void operator()(Args... args) const { call_(receiver_, args...); }
    bool operator==(const EventHandler& other) const = default;

private:
    using Thunk = void (*)(void*, Args...);
    EventHandler(void* receiver, Thunk call) : receiver_(receiver), call_(call) {}

    // One function per receiver type and method: its address names the method.
    template <class T, auto Method>
    static void Call(void* receiver, Args... args) {
        (static_cast<T*>(receiver)->*Method)(args...);
    }

    void* receiver_;
    Thunk call_;
};

namespace detail {
template <class Method>
struct HandlerOf;
template <class T, class... Args>
struct HandlerOf<void (T::*)(Args...)> {
    using Type = EventHandler<Args...>;
};
}  // namespace detail

/// The handler of `receiver`'s `Method`, its payload taken from the method:
/// `EventController::OnLevelComplete.Subscribe(Handler<&PlayerController::OnLevelComplete>(*this))`.
template <auto Method, class T>
auto Handler(T& receiver) {
    return detail::HandlerOf<decltype(Method)>::Type::template Of<Method>(receiver);
}
