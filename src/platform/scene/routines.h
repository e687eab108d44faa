#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace sb {

class Component;

/// Runs the timed routines of every component. A routine belongs to the component that started it
/// and is stopped when that component is destroyed or its object deactivated.
class Routines {
public:
    ~Routines();

    /// Runs the routine at once up to its first wait.
    RoutineId Start(Component& owner, Routine routine, uint64_t frame);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    /// Resumes the routines whose waits are over, counting `dt` of game time toward timed waits
    /// begun before `frame`.
    void Advance(float dt, uint64_t frame);
    /// Resumes the routines waiting for the end of the frame.
    void AdvanceEndOfFrame(uint64_t frame);
    size_t RunningCount() const;
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        uint64_t frame = 0;  // when its current wait began
        double elapsed = 0;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry, uint64_t frame);
    void Kill(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while resuming: entries are only marked, and removed afterwards
};

}  // namespace sb
