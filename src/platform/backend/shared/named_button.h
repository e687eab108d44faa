#pragma once

#include <optional>
#include <string_view>

#include "platform/core/vec.h"

namespace sb {

class World;

/// Where a scripted press of the button on the object named `name` lands: the centre of that
/// object's screen rectangle, in pointer pixels. Only an enabled button on an active object with a
/// UI rectangle counts, the first in hierarchy order; whether it takes the tap is the UI's to decide.
std::optional<Vec2> NamedButtonCentre(const World& world, std::string_view name);

}  // namespace sb
