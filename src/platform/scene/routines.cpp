/*
 * Owns the coroutines of started routines and resumes them when their waits are over. Start runs a
 * routine to its first wait; after that Advance handles waits begun in an earlier frame, and
 * AdvanceEndOfFrame those for the end of the frame. During a resume or a pass depth_ is above
 * zero, and stopped entries stay in the list so that indices and references hold; Compact erases
 * them once depth_ is back to zero.
 */
#include "platform/scene/routines.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/timed_calls.h"

namespace sb {

Routines::~Routines() { Clear(); }

void Routines::Clear() {
    for (auto& entry : entries_)
        if (entry->handle) entry->handle.destroy();
    entries_.clear();
}

RoutineId Routines::Start(Component& owner, Routine routine, uint64_t frame) {
    // From here on this function owns the coroutine, so the refusal below has to destroy it. The
    // empty id returned there matches no entry, since real ids start at 1.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.Owner().ActiveInHierarchy() || !owner.Owner().IsLive()) {
        Log("routine not started: " + owner.TypeName() + " on " + owner.Owner().Name() + " is not active");
        handle.destroy();
        return {};
    }
    // Entries are allocated one by one so that a reference to one stays valid when a running
    // routine starts another and the vector grows.
    entries_.push_back(std::make_unique<Entry>());
    Entry& entry = *entries_.back();
    entry.id = RoutineId{nextId_++};
    entry.owner = Ref<Component>(owner);
    entry.handle = handle;
    // Copied before resuming, because a routine that finishes without waiting may have its entry
    // erased inside Resume.
    const RoutineId id = entry.id;
    Resume(entry, frame);
    return id;
}

void Routines::Resume(Entry& entry, uint64_t frame) {
    ++depth_;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    --depth_;
    // A routine that was stopped during its own run is destroyed here, now that it has suspended
    // and `running` is false again.
    if (entry.stopped || entry.handle.done()) {
        Kill(entry);
    } else {
        Wait& wait = entry.handle.promise().wait;
        if (wait.kind == Wait::Kind::Seconds) {
            // Checked before Advance compares it: a NaN would never count as reached, and the
            // routine would hang.
            wait.seconds = UsableSeconds(wait.seconds, [&] {
                const Component* owner = entry.owner.Get();
                return "WaitSeconds in a routine of " + (owner ? owner->TypeName() + " on " + owner->Owner().Name()
                                                               : std::string("a component that is gone"));
            });
        }
        entry.frame = frame;
        entry.elapsed = 0;
    }
    if (depth_ == 0) Compact();
}

void Routines::Kill(Entry& entry) {
    entry.stopped = true;
    if (entry.running || !entry.handle) return;  // it goes once it suspends
    auto handle = entry.handle;
    // Cleared before destroying, since destructors of the coroutine's locals may call back into
    // Stop and must not find the handle again.
    entry.handle = {};
    handle.destroy();
}

void Routines::Stop(RoutineId id) {
    for (auto& entry : entries_)
        if (entry->id == id) Kill(*entry);
    if (depth_ == 0) Compact();
}

void Routines::StopAll(const Component& owner) {
    for (auto& entry : entries_)
        if (entry->owner.Id() == owner.Id()) Kill(*entry);
    if (depth_ == 0) Compact();
}

size_t Routines::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void Routines::Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped && !e->handle; }),
        entries_.end());
}

void Routines::Advance(float dt, uint64_t frame) {
    ++depth_;
    // The count is fixed up front, so routines started during this pass are appended behind it and
    // not visited until the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped) continue;
        if (!entry.owner) {
            Kill(entry);
            continue;
        }
        // A wait begun in frame 10 is first looked at in frame 11, so the time step of frame 10
        // does not count toward it.
        if (entry.frame >= frame) continue;  // its wait began this frame
        Wait& wait = entry.handle.promise().wait;
        bool due = false;
        switch (wait.kind) {
            case Wait::Kind::NextFrame: due = true; break;
            case Wait::Kind::Seconds:
                entry.elapsed += dt;
                // With steps of 0.25, a wait of 0.5 is due on the second frame counted. The
                // epsilon absorbs rounding in the sum.
                due = entry.elapsed + kWaitEpsilon >= wait.seconds;
                break;
            case Wait::Kind::Until: due = !wait.until || wait.until(); break;
            case Wait::Kind::Operation: due = !wait.operation || wait.operation->IsDone(); break;
            case Wait::Kind::EndOfFrame: break;
        }
        if (due && !entry.stopped) Resume(entry, frame);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Routines::AdvanceEndOfFrame(uint64_t frame) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || !entry.handle) continue;
        if (!entry.owner) {
            Kill(entry);
            continue;
        }
        // Unlike Advance, this makes no frame test, so a wait begun earlier in this same frame
        // ends now. A routine that waits for the end of the frame again is not revisited in this
        // pass.
        if (entry.handle.promise().wait.kind == Wait::Kind::EndOfFrame) Resume(entry, frame);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

}  // namespace sb
