#pragma once

#include "platform/scene/component.h"

namespace Ozmir::Scripts {

/// Marks an object of a level scene; nothing in the game reads the flag.
class SetActiveScene : public sb::ComponentOf<SetActiveScene> {
public:
    bool enableActiveScene = false;
};

}  // namespace Ozmir::Scripts
