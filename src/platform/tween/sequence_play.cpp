// Building and playing sequences: a timeline whose steps are driven to the sequence's position.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace sb {

namespace {
constexpr int kMaxCyclesPerUpdate = 1000;  // a tiny sequence looping in a long frame must not stall it
}

bool TweenSystem::AddStep(uint32_t sequence, double at, const Tween& tween) {
    TweenState& owner = State(sequence);
    TweenExtras& timeline = Extras(sequence);
    if (owner.flags & kStarted) {
        Log("sequence step ignored: a sequence takes no more steps once it has started");
        return false;
    }
    if (owner.flags & kInSequence) {
        Log("sequence step ignored: a sequence inside another sequence takes no more steps");
        return false;
    }
    const uint32_t index = Resolve(tween);
    if (index == kNoSlot) {
        Log("sequence step ignored: the tween is not active");
        return false;
    }
    if (index == sequence) {
        Log("sequence step ignored: a sequence cannot contain itself");
        return false;
    }
    TweenState& state = State(index);
    if (state.flags & kInSequence) {
        Log("sequence step ignored: the tween is already part of a sequence");
        return false;
    }
    if ((state.flags & kStarted) || state.elapsed > 0) {
        Log("sequence step ignored: the tween has already started playing on its own");
        return false;
    }
    if (state.flags & kSpeedBased) {
        Log("sequence step ignored: a speed-based tween's length is not known before it starts");
        return false;
    }
    if (state.loops < 0) {
        Log("an endless tween inside a sequence plays once");
        state.loops = 1;
    }
    double start = at == kAppend ? timeline.length : at == kJoin ? timeline.lastStart : at;
    if (!(start >= 0) || !std::isfinite(start)) {
        Log("sequence step at " + std::to_string(start) + " s: a time must be 0 or more; putting it at 0");
        start = 0;
    }
    SequenceStep step;
    step.at = start;
    step.total = TotalLength(state, Extras(index));
    step.index = index;
    step.serial = Extras(index).serial;
    timeline.steps.push_back(std::move(step));
    timeline.lastStart = start;
    timeline.length = std::max(timeline.length, start + timeline.steps.back().total);
    state.flags |= kInSequence;
    settled_ = false;
    Extras(index).parent = sequence;
    return true;
}

bool TweenSystem::AddCall(uint32_t sequence, double at, std::function<void()> call) {
    TweenExtras& timeline = Extras(sequence);
    if (State(sequence).flags & (kStarted | kInSequence)) {
        Log("sequence call ignored: the sequence has started or is part of another one");
        return false;
    }
    double start = at == kAppend ? timeline.length : at;
    if (!(start >= 0) || !std::isfinite(start)) {
        Log("sequence call at " + std::to_string(start) + " s: a time must be 0 or more; putting it at 0");
        start = 0;
    }
    SequenceStep step;
    step.at = start;
    step.call = std::move(call);
    timeline.steps.push_back(std::move(step));
    timeline.length = std::max(timeline.length, start);
    return true;
}

void TweenSystem::AddInterval(uint32_t sequence, double seconds) {
    if (State(sequence).flags & (kStarted | kInSequence)) {
        Log("sequence interval ignored: the sequence has started or is part of another one");
        return;
    }
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log("sequence interval of " + std::to_string(seconds) + " s ignored: it must be 0 or more seconds");
        return;
    }
    Extras(sequence).length += seconds;
}

bool TweenSystem::GotoSequence(uint32_t index, double t) {
    TweenState& state = State(index);
    TweenExtras& timeline = Extras(index);
    if (!(state.flags & kStarted)) {
        if (t + kWaitEpsilon < state.delay) return false;
        if (!Start(index, nullptr)) return false;
    }
    const double length = timeline.length;
    const double p = std::max(0.0, t - state.delay);
    if (length <= 0) {
        // Nothing takes time: each loop passes the calls once, all at the first update.
        for (; state.cycle < state.loops && !(state.flags & kKilled); ++state.cycle) {
            timeline.fresh = true;
            timeline.position = 0;
            DriveTo(index, 0);
        }
        return !(state.flags & kKilled);
    }

    bool done = false;
    int32_t cycle;
    double within;
    if (state.loops >= 0 && p + kWaitEpsilon >= length * state.loops) {
        done = true;
        cycle = state.loops - 1;
        within = length;
    } else {
        double q = std::min(p / length, 2e9);
        // Frame times that sum to a hair either side of a loop's end count as exactly on it.
        const double nearest = std::round(q);
        if (std::fabs(q - nearest) * length < kWaitEpsilon) q = nearest;
        cycle = static_cast<int32_t>(std::floor(q));
        within = (q - cycle) * length;
    }

    // Played back across a loop (a yoyo parent going backward): replay from the start, without calls.
    const bool replay = cycle < state.cycle;
    if (replay) {
        ++silent_;
        Rewind(index);
        state.cycle = 0;
        timeline.position = 0;
        timeline.fresh = true;
    }
    const bool yoyo = state.loopKind == LoopKind::Yoyo;
    if (cycle - state.cycle > kMaxCyclesPerUpdate) state.cycle = cycle - 1;
    while (state.cycle < cycle && !(state.flags & kKilled)) {
        DriveTo(index, yoyo && (state.cycle & 1) ? 0 : length);
        ++state.cycle;
        if (yoyo) {
            timeline.fresh = false;  // the turn point was just passed
        } else {
            Rewind(index);
            timeline.position = 0;
            timeline.fresh = true;
        }
    }
    if (!(state.flags & kKilled)) DriveTo(index, yoyo && (state.cycle & 1) ? length - within : within);
    if (replay) --silent_;
    return done && !(state.flags & kKilled);
}

void TweenSystem::DriveTo(uint32_t index, double position) {
    TweenExtras& timeline = Extras(index);
    const double from = timeline.position;
    if (position == from && !timeline.fresh) return;
    SequencePass& pass = timeline.pass;
    pass.from = from;
    pass.to = position;
    pass.forward = position >= from;
    pass.fresh = timeline.fresh;
    pass.next = 0;
    ++pass.number;
    pass.open = true;
    RunPass(index);
}

void TweenSystem::RunPass(uint32_t index) {
    TweenExtras& timeline = Extras(index);
    SequencePass& pass = timeline.pass;
    const uint32_t number = pass.number;
    // Forward in the order the steps were added, backward in reverse, so that of two steps of one
    // property the one that owns the new position writes last. Steps are never added once playing.
    const uint32_t count = static_cast<uint32_t>(timeline.steps.size());
    while (pass.open && pass.number == number && pass.next < count && !(State(index).flags & kKilled)) {
        const uint32_t i = pass.next++;
        DriveStep(timeline.steps[pass.forward ? i : count - 1 - i], pass.from, pass.to, pass.forward, pass.fresh);
    }
    if (!pass.open || pass.number != number) return;  // a call on the way carried it on and closed it
    pass.open = false;
    timeline.position = pass.to;
    timeline.fresh = false;
}

void TweenSystem::SettlePasses(uint32_t index) {
    TweenExtras& timeline = Extras(index);
    for (const SequenceStep& step : timeline.steps)
        if (step.serial != 0 && Extras(step.index).serial == step.serial &&
            State(step.index).kind == TweenKind::Sequence)
            SettlePasses(step.index);
    if (timeline.pass.open) RunPass(index);
}

void TweenSystem::DriveStep(SequenceStep& step, double from, double to, bool forward, bool fresh) {
    if (step.serial == 0) {
        // Within the tolerance of every other wait, so frame times that sum to a hair short of the
        // call's moment still reach it; each pass takes the moments up to a hair past where it stops.
        const bool passes =
            forward ? (step.at > from + kWaitEpsilon || (fresh && step.at >= from)) && step.at <= to + kWaitEpsilon
                    : step.at < from - kWaitEpsilon && step.at >= to - kWaitEpsilon;
        if (passes && silent_ == 0 && step.call) step.call();
        return;
    }
    const uint32_t child = step.index;
    if (Extras(child).serial != step.serial || (State(child).flags & kKilled)) return;
    const double local = std::clamp(to - step.at, 0.0, step.total);
    if (!step.touched) {
        if (to < step.at) return;  // not reached yet: it has not read its start values
    } else if (local == step.lastLocal) {
        return;
    }
    step.touched = true;
    step.lastLocal = local;
    const bool end = Goto(child, local);
    TweenState& state = State(child);
    if (state.flags & kKilled) return;
    if (!end) {
        step.completed = false;
    } else if (forward && !step.completed) {
        step.completed = true;
        if (silent_ == 0) {
            // Its completion may kill it with completing: that must not run the completion again.
            state.flags |= kFinishing;
            RunCompletion(child, false);
            State(child).flags &= static_cast<uint16_t>(~kFinishing);
        }
    }
}

void TweenSystem::Rewind(uint32_t index) {
    // Back to the start in reverse order, so the earliest step of each property writes last.
    TweenExtras& timeline = Extras(index);
    for (size_t i = timeline.steps.size(); i-- > 0;) {
        SequenceStep& step = timeline.steps[i];
        if (step.serial == 0 || !step.touched) continue;
        step.completed = false;
        if (step.lastLocal == 0) continue;
        if (Extras(step.index).serial != step.serial || (State(step.index).flags & kKilled)) continue;
        step.lastLocal = 0;
        Goto(step.index, 0);
    }
}

}  // namespace sb
