#pragma once

// A layout that must be refused: nothing of it is built, and the log names the layout and what is
// wrong with it.

#include <gtest/gtest.h>

#include <string>

#include "content/level_prefab.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

inline void ExpectRefused(const LevelLayout& layout, const std::string& message) {
    sb::LogCapture log;
    sb::World world;
    sb::Scene& scene = world.CreateScene("levels");
    EXPECT_EQ(BuildLevel(scene, layout, nullptr), nullptr);
    EXPECT_TRUE(scene.Roots().empty()) << "nothing of a refused layout is built";
    bool named = false;
    for (const std::string& line : log.Lines()) named |= line.find(message) != std::string::npos;
    EXPECT_TRUE(named) << "expected a line with: " << message;
    EXPECT_TRUE(log.Contains("level '" + layout.name + "' is refused"));
}
