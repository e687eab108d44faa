#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sb {
class Component;
}

/// The scene references one component has found unset, so that each is logged once
/// ("LevelManager on 'Levels': no groundMat") however often the step that needs it runs.
class MissingReferences {
public:
    /// True when `present`; otherwise logs the missing field the first time and returns false.
    bool Have(bool present, const sb::Component& component, std::string_view field);
    /// Logs `what` about the component the first time this key is reported.
    void Report(const sb::Component& component, std::string_view key, std::string_view what);

private:
    std::vector<std::string> reported_;
};
