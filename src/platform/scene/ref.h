#pragma once

#include <type_traits>
#include <vector>

#include "platform/scene/object.h"

namespace sb {

class RefBase;

namespace detail {
// While a template is being copied, every Ref copy-constructed inside the copied components is listed
// here, so the spawner can point the ones that refer into the template at the copy's own objects.
inline std::vector<RefBase*>*& CloneFixups() {
    static std::vector<RefBase*>* fixups = nullptr;
    return fixups;
}
}  // namespace detail

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(ObjectId id) : id_(id) {}
    RefBase(const RefBase& other) : id_(other.id_) {
        if (auto* fixups = detail::CloneFixups()) fixups->push_back(this);
    }
    RefBase& operator=(const RefBase& other) = default;

    ObjectId Id() const { return id_; }
    void Retarget(ObjectId id) { id_ = id; }

protected:
    ObjectId id_;
};

/// A handle to an engine object that reads as absent once the object is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object ? object->Id() : ObjectId{}) {}
    Ref(T& object) : RefBase(object.Id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Id()) {}

    /// The object, or null when it was never set or has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    void Reset() { id_ = ObjectId{}; }
};

}  // namespace sb
