/*
 * Turns each hub raise into one written output line and keeps the score from the same callback.
 * The constructor fills the hub's single listener slot and the destructor empties it, while
 * ResultLine only builds its line and leaves the writing to the caller.
 */
#include "events/hub_event_lines.h"

#include <variant>

#include "events/event_controller.h"
#include "platform/headless/event_lines.h"

HubEventLines::HubEventLines(sb::EventLines& lines) : lines_(lines) {
    EventController::SetRaiseListener([this](std::string_view name, const sb::MessageArg& payload) {
        if (outcome_ == "running") {
            if (name == EventController::OnLevelComplete.Name()) outcome_ = "complete";
            if (name == EventController::OnLevelFailed.Name()) outcome_ = "failed";
        }
        if (name == EventController::OnEnemyKill.Name()) {
            ++kills_;
            // std::get throws on any other type, so OnEnemyKill must keep its int payload. An
            // amount of 5 on top of 15 makes 20.
            money_ += std::get<int>(payload);
        }
        sb::JsonLine line = lines_.Begin("event");
        line.Field("name", name);
        std::visit(
            [&line](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    line.Field("payload", value);
            },
            payload);
        lines_.Write(line);
    });
}

HubEventLines::~HubEventLines() { EventController::SetRaiseListener({}); }

sb::JsonLine HubEventLines::ResultLine(int level) const {
    sb::JsonLine line = lines_.Begin("result");
    line.Field("outcome", outcome_).Field("level", level).Field("kills", kills_).Field("money", money_);
    return line;
}
