/*
 * Keeps one flat list of named operations to run on components after a delay, once or repeatedly.
 * Schedule looks the name up once and stores the table entry, so Advance can add game time and run
 * what is due without another lookup. Cancelling just marks an entry. Advance erases the marked
 * ones after its loop, so its indexes hold while a running operation schedules or cancels.
 */
#include "platform/scene/timed_calls.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"

namespace sb {

void LogNotSeconds(float seconds, const std::string& what) {
    Log(what + ": " + std::to_string(seconds) + " is not a number of seconds; using 0");
}

void TimedCalls::Schedule(Component& owner, std::string_view operation, float delay, float interval, uint64_t frame) {
    const OperationTable::Call* call = owner.Operations().Find(operation);
    if (!call) {
        Log("timed call refused: " + owner.TypeName() + " has no operation named " + std::string(operation));
        return;
    }
    // A negative delay counts as 0. Scheduling the same name twice makes two entries, and Cancel
    // marks both.
    calls_.push_back(
        Call{Ref<Component>(owner), std::string(operation), call, std::max(delay, 0.0f), interval, 0, frame, false});
}

void TimedCalls::Cancel(const Component& owner, std::string_view operation) {
    for (Call& call : calls_)
        if (call.owner.Id() == owner.Id() && call.operation == operation) call.cancelled = true;
}

void TimedCalls::CancelAll(const Component& owner) {
    for (Call& call : calls_)
        if (call.owner.Id() == owner.Id()) call.cancelled = true;
}

bool TimedCalls::IsPending(const Component& owner, std::string_view operation) const {
    for (const Call& call : calls_)
        if (!call.cancelled && call.owner.Id() == owner.Id() && call.operation == operation) return true;
    return false;
}

size_t TimedCalls::PendingCount() const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

void TimedCalls::Advance(float dt, uint64_t frame) {
    // Calls scheduled while these run land at the end and wait for the next frame.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        // A call scheduled in frame 5 is passed over by Advance for frame 5 and gathers time from
        // frame 6 on.
        if (calls_[i].cancelled || calls_[i].frame >= frame) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        calls_[i].elapsed += dt;
        // A repeating call with no interval runs once per frame.
        int firings = calls_[i].interval > 0 ? 1000 : 1;
        // One long frame can fire several times: with delay 1, interval 0.5 and 2.1 seconds
        // gathered, it fires at 2.1, 1.1 and 0.6, and leaves 0.1 for later. The limit of 1000
        // firings stops a tiny interval from holding up the frame.
        while (!calls_[i].cancelled && calls_[i].elapsed + kWaitEpsilon >= calls_[i].delay && firings-- > 0) {
            Component* owner = calls_[i].owner.Get();
            if (!owner) {
                calls_[i].cancelled = true;
                break;
            }
            // A single call is marked before it runs, so the operation sees itself as no longer
            // pending and may schedule itself again.
            if (calls_[i].interval < 0) {
                calls_[i].cancelled = true;
            } else {
                calls_[i].elapsed -= calls_[i].delay;
                calls_[i].delay = calls_[i].interval;
            }
            const OperationTable::Call& call = *calls_[i].call;  // the call may add calls and move this one
            call(*owner, MessageArg{});
        }
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

}  // namespace sb
