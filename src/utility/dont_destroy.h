#pragma once

#include "platform/scene/component.h"

/// Keeps its object (moved to the root) across the loading of other scenes.
class DontDestroy : public sb::ComponentOf<DontDestroy> {
public:
    void OnCreate() override;
};
