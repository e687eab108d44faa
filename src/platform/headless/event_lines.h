#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "platform/headless/json_line.h"

namespace sb {

class Scene;
class World;

/// The headless runner's output: one JSON object a line for every moment worth seeing, each with
/// the frame, the real time and the game time.
class EventLines {
public:
    EventLines(World& world, std::ostream& out);
    ~EventLines();

    /// A line of this kind, stamped with the current frame and times; add fields, then Write it.
    JsonLine Begin(std::string_view kind) const;
    void Write(const JsonLine& line);

    /// The lines that every run has: scene loads, changes of the time scale and of the tween speed,
    /// the debug log, sounds played, haptic requests and analytics events.
    void Attach();
    /// Told of each scene load right after its line, before the scene's creation steps run.
    void SetAfterSceneLine(std::function<void(const Scene&)> listener) { afterSceneLine_ = std::move(listener); }

private:
    World& world_;
    std::ostream& out_;
    std::function<void(const Scene&)> afterSceneLine_;
};

}  // namespace sb
