#pragma once

#include <string_view>

#include "platform/headless/json_line.h"

namespace sb {
class EventLines;
}

/// While it lives, every raise on the event hub is one line of the runner's output:
/// {"kind":"event","name":"OnEnemyKill","payload":5}, without a payload for events that have none.
/// It also keeps the score of the run for its result line.
class HubEventLines {
public:
    explicit HubEventLines(sb::EventLines& lines);
    ~HubEventLines();
    HubEventLines(const HubEventLines&) = delete;

    /// How the level being played has ended so far: "complete" or "failed" (the first end raised
    /// wins, as the result screens show only one), or "running".
    std::string_view Outcome() const { return outcome_; }
    /// The raises of OnEnemyKill, and the sum of their amounts, since the lines began.
    int Kills() const { return kills_; }
    long long Money() const { return money_; }

    /// A scene load (a retry, the next level) starts a new attempt: the outcome is "running" again,
    /// while the kills and the money go on counting for the whole run.
    void NewAttempt() { outcome_ = "running"; }

    /// The run's last line: {"kind":"result","outcome":"complete","level":1,"kills":4,"money":20}.
    sb::JsonLine ResultLine(int level) const;

private:
    sb::EventLines& lines_;
    std::string_view outcome_ = "running";
    int kills_ = 0;
    long long money_ = 0;
};
