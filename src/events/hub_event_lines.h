#pragma once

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
};
