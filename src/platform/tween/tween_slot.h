#pragma once

// What the tween system keeps per tween. A slot's state is what every frame touches; its extras
// (callbacks, sequence steps) are touched only when something happens.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace sb {

enum class TweenKind : uint8_t {
    Call,      // a delayed call: nothing to write
    Field,     // a float field of the target
    Access,    // a float through a getter and a setter
    Position,  // world position
    LocalPosition,
    PositionAxis,  // one axis of the world position
    LocalPositionAxis,
    Scale,  // local scale
    ScaleAxis,
    RotateTo,        // local rotation, per Euler angle
    RotateByParent,  // local rotation, turn added on the parent side
    RotateByOwn,     // local rotation, turn added on the object's own side
    Jump,            // world position along the jump arc
    Sequence,
};

enum TweenFlag : uint16_t {
    kStarted = 1 << 0,
    kKilled = 1 << 1,      // finished or killed: goes at the end of the next update
    kInSequence = 1 << 2,  // driven by a sequence, not by the frame
    kPaused = 1 << 3,
    kRealTime = 1 << 4,
    kRelative = 1 << 5,
    kSpeedBased = 1 << 6,   // `duration` holds the speed until the tween starts
    kSeparateKey = 1 << 7,  // found by another object than the one it writes to
    kFinishing = 1 << 8,    // jumping to its end inside a kill: a second kill just marks it
};

struct FloatValues {
    float* field;
    float from, to;
};
struct VectorValues {
    Vec3 from, to;
};
struct EulerValues {
    Vec3 start, delta, end;
};
struct TurnValues {
    Quat base;    // rotation at the start of cycle `cycle`
    Vec3 amount;  // Euler degrees added per cycle
};
struct ArcValues {
    Vec3 from, to;
    float power;
};

union TweenValues {
    TweenValues() : vector{} {}
    FloatValues number;
    VectorValues vector;
    EulerValues euler;
    TurnValues turn;
    ArcValues arc;
};

// Laid out so that a float tween's frame reads one cache line: the timing fields and the first 16
// bytes of the values come first.
struct alignas(64) TweenState {
    ObjectId life;       // the object written to (or the owner); its end kills the tween
    double elapsed = 0;  // seconds since made, delay included
    float delay = 0;
    float duration = 0;  // of one cycle
    float invDuration = 0;
    int32_t loops = 1;   // kEndless: without end
    uint32_t frame = 0;  // made in this frame: not advanced in it
    TweenKind kind = TweenKind::Call;
    Ease ease = kDefaultEase;
    LoopKind loopKind = LoopKind::Restart;
    uint8_t axis = 0;
    uint16_t flags = 0;
    int32_t cycle = 0;  // incremental turns: the cycle `base` is for; sequences: the cycle playing
    TweenValues values;
    EaseShape shape;
    ObjectId key;  // what kill-by-target finds it by
};
static_assert(offsetof(TweenState, values) + sizeof(FloatValues) <= 64, "a float tween fits one cache line");

inline constexpr uint32_t kNoSlot = ~0u;

/// One step of a sequence: a tween (serial != 0) or a call.
struct SequenceStep {
    double at = 0;         // seconds from the start of the sequence
    double total = 0;      // the tween's whole length: delay and every loop
    double lastLocal = 0;  // the tween's time applied last
    uint32_t index = kNoSlot;
    uint64_t serial = 0;
    bool touched = false;  // reached at least once: it has started
    bool completed = false;
    std::function<void()> call;
};

/// A sequence's drive over its steps in progress: kept in the slot so that a call that finishes
/// its own sequence can carry the pass on from the step after it.
struct SequencePass {
    double from = 0, to = 0;
    uint32_t next = 0;    // the next step to drive, counted in the pass's direction
    uint32_t number = 0;  // changes with each pass, so an interrupted one knows it was carried on
    bool forward = true;
    bool fresh = false;
    bool open = false;
};

struct TweenExtras {
    uint64_t serial = 0;  // 0: the slot is free
    uint32_t parent = kNoSlot;
    // Sequences.
    double length = 0;     // one cycle
    double lastStart = 0;  // where the step added last begins
    double position = 0;   // timeline position applied last
    bool fresh = true;     // nothing applied yet in this cycle: a call at its start still runs
    SequencePass pass;
    std::function<void()> onStart, onComplete, action;
    std::function<float()> get;
    std::function<void(float)> set;
    std::vector<SequenceStep> steps;
};

}  // namespace sb
