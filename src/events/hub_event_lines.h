#pragma once

#include <string_view>

namespace sb {
class EventLines;
}

/// While it lives, every raise on the event hub is one line of the runner's output:
/// {"kind":"event","name":"OnEnemyKill","payload":5}, without a payload for events that have none.
class HubEventLines {
public:
    explicit HubEventLines(sb::EventLines& lines);
    ~HubEventLines();
    HubEventLines(const HubEventLines&) = delete;

    /// How the level has ended so far: "complete" or "failed" (the first end raised wins, as the
    /// result screens show only one), or "running".
    std::string_view Outcome() const { return outcome_; }

private:
    std::string_view outcome_ = "running";
};
