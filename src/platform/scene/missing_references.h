#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sb {

/// The scene references one component needed and was not given. Each is logged once per component
/// ("PlayerController on 'Player': no cvm"), however often the step that needs it runs; the step
/// then skips what needed it.
class MissingReferences {
public:
    MissingReferences() = default;
    /// A copy (in a spawned component) has said nothing yet: it is another component.
    MissingReferences(const MissingReferences&) {}
    MissingReferences& operator=(const MissingReferences&) { return *this; }

    /// The referenced object, or null (logged the first time for this field).
    template <class T>
    T* Need(const Ref<T>& ref, const Component& owner, std::string_view field) {
        if (T* found = ref.Get()) return found;
        Report(owner, field);
        return nullptr;
    }
    /// True when `present`; otherwise logs "no <field>" the first time and returns false.
    bool Have(bool present, const Component& owner, std::string_view field);
    /// Logs "no <field>", unless it has been logged for this component already.
    void Report(const Component& owner, std::string_view field);
    /// Logs `what` about the component the first time `key` is reported.
    void Report(const Component& owner, std::string_view key, std::string_view what);

private:
    std::vector<std::string> reported_;
};

}  // namespace sb
