#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

/// The scene references a component needed and was not given. Each field is logged once per
/// component ("PlayerController on 'Player': no cvm"); the step that needed it skips its action.
class MissingRefs {
public:
    explicit MissingRefs(const char* type) : type_(type) {}

    /// The referenced object, or null (logged the first time for this field).
    template <class T>
    T* Need(const sb::Ref<T>& ref, const sb::Component& owner, std::string_view field) {
        if (T* found = ref.Get()) return found;
        Report(owner, field);
        return nullptr;
    }
    /// Logs that `field` is missing, unless it has been logged for this component already.
    void Report(const sb::Component& owner, std::string_view field);

private:
    const char* type_;
    std::vector<std::string_view> reported_;  // fields are named by string literals
};
