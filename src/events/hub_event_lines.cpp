#include "events/hub_event_lines.h"

#include <variant>

#include "events/event_controller.h"
#include "platform/headless/event_lines.h"

HubEventLines::HubEventLines(sb::EventLines& lines) {
    EventController::SetRaiseListener([this, &lines](std::string_view name, const sb::MessageArg& payload) {
        if (outcome_ == "running") {
            if (name == EventController::OnLevelComplete.Name()) outcome_ = "complete";
            if (name == EventController::OnLevelFailed.Name()) outcome_ = "failed";
        }
        sb::JsonLine line = lines.Begin("event");
        line.Field("name", name);
        std::visit(
            [&line](const auto& value) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                    line.Field("payload", value);
            },
            payload);
        lines.Write(line);
    });
}

HubEventLines::~HubEventLines() { EventController::SetRaiseListener({}); }
