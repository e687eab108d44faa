#pragma once

#include <string>
#include <vector>

#include "platform/scene/world.h"

// A record of lifecycle steps, as "object:step" lines, shared by the test components.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline void Note(const sb::Component& c, const char* step) { Journal().push_back(c.Owner().Name() + ":" + step); }

// Notes every step it is given.
template <class Self>
class RecorderOf : public sb::ComponentOf<Self> {
public:
    void OnCreate() override { Note(*this, "create"); }
    void OnEnable() override { Note(*this, "enable"); }
    void OnDisable() override { Note(*this, "disable"); }
    void OnStart() override { Note(*this, "start"); }
    void OnUpdate() override { Note(*this, "update"); }
    void OnLateUpdate() override { Note(*this, "late"); }
    void OnDestroy() override { Note(*this, "destroy"); }
};

class Recorder : public RecorderOf<Recorder> {};

// One frame of a headless run.
constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(sb::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
}
