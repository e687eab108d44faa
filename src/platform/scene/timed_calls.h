#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/operations.h"
#include "platform/scene/ref.h"

namespace sb {

class Component;

/// Waits shorter than this are treated as done, so that sums of frame times meet round delays.
inline constexpr double kWaitEpsilon = 1e-5;

/// Logs that `seconds`, given for `what`, is not a number of seconds and will be taken as 0.
void LogNotSeconds(float seconds, const std::string& what);

/// `seconds` when it is a finite number; otherwise 0, logged with the text `describe()` gives (made
/// only then). A wait of NaN or infinity would never end, and no caller means one.
template <class Describe>
float UsableSeconds(float seconds, Describe&& describe) {
    if (std::isfinite(seconds)) return seconds;
    LogNotSeconds(seconds, describe());
    return 0;
}

/// Calls of a component's own operations by name, after a delay and optionally repeating, in game
/// time. A call belongs to its component and goes when the component is destroyed.
class TimedCalls {
public:
    /// `interval` < 0 makes a single call. Both are numbers of seconds (see UsableSeconds).
    void Schedule(Component& owner, std::string_view operation, float delay, float interval, uint64_t frame);
    void Cancel(const Component& owner, std::string_view operation);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view operation) const;
    /// Counts `dt` of game time toward every call made before `frame` and makes the calls that are due.
    void Advance(float dt, uint64_t frame);
    size_t PendingCount() const;

private:
    struct Call {
        Ref<Component> owner;
        std::string operation;
        const OperationTable::Call* call;  // tables live as long as the program
        float delay;
        float interval;
        double elapsed;
        uint64_t frame;
        bool cancelled;
    };
    std::vector<Call> calls_;
};

}  // namespace sb
