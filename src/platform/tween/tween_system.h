#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_slot.h"

namespace sb {

/// The tween layer of one world: every tween, sequence and delayed call, updated at the Tweens stage
/// of each frame in the order they were made, so that of two tweens of one property the later one
/// wins the frame. Slots live in fixed blocks and are reused, so a steady frame allocates nothing and
/// a callback never sees its own storage move.
class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;

    /// The current world's system, made on first use.
    static TweenSystem& Current();
    /// The current world's system if there is a world and it has one, or null.
    static TweenSystem* Find();

    /// A new slot of that kind writing to `life` (none for a default id), counting from the next frame.
    uint32_t Make(TweenKind kind, ObjectId life);
    Tween HandleOf(uint32_t index) const;
    Sequence SequenceOf(uint32_t index) const;
    TweenState& State(uint32_t index) { return chunks_[index >> kChunkBits]->states[index & kChunkMask]; }
    TweenExtras& Extras(uint32_t index) { return chunks_[index >> kChunkBits]->extras[index & kChunkMask]; }
    /// The slot a handle names while it is active (made, not finished, not killed), or kNoSlot.
    uint32_t Resolve(const Tween& tween) const;

    void Kill(uint32_t index, bool complete);
    int KillByTarget(ObjectId target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    /// Tweens, sequences and calls still active, steps inside sequences included.
    size_t ActiveCount() const;

    /// Adds `tween` to sequence `sequence` at `at` seconds, or after the rest (kAppend), or with the
    /// step added last (kJoin); both lie beyond any time a float can give. False, with a log line,
    /// when either cannot take part.
    static constexpr double kAppend = -1e300, kJoin = -2e300;
    bool AddStep(uint32_t sequence, double at, const Tween& tween);
    bool AddCall(uint32_t sequence, double at, std::function<void()> call);
    void AddInterval(uint32_t sequence, double seconds);

    /// The Tweens stage: advances everything by the frame's game or real time times TweenSpeed().
    void Update();

private:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;
    struct Chunk {
        TweenState states[kChunkSize];
        TweenExtras extras[kChunkSize];
    };

    const TweenState& State(uint32_t index) const { return chunks_[index >> kChunkBits]->states[index & kChunkMask]; }
    const TweenExtras& Extras(uint32_t index) const { return chunks_[index >> kChunkBits]->extras[index & kChunkMask]; }
    uint32_t SlotCount() const { return static_cast<uint32_t>(chunks_.size()) * kChunkSize; }
    void AddChunk();
    Object* Lookup(ObjectId id) const;

    /// The object the slot writes to, or null when it has none; `alive` false once it (or the
    /// object it is found by) has been destroyed.
    Object* Target(const TweenState& state, bool& alive) const;
    /// Plays the slot at `t` seconds since it was made; true once it has reached its end.
    bool Goto(uint32_t index, double t);
    bool Goto(uint32_t index, TweenState& state, double t);
    bool GotoTween(uint32_t index, TweenState& state, double t, Object* target);
    bool GotoSequence(uint32_t index, double t);
    /// Reads the start values and runs OnStart; false if that killed it.
    bool Start(uint32_t index, Object* target);
    /// Reads the start values (making relative ends absolute); returns the distance to the end.
    float ReadStart(TweenState& state, TweenExtras& extras, Object* target);
    /// Writes the value of cycle `cycle` at progress x in [0, 1] of that cycle.
    void Apply(TweenState& state, TweenExtras& extras, Object* target, int32_t cycle, float x);
    void WriteValue(TweenState& state, TweenExtras& extras, Object* target, int32_t cycle, float eased);
    double TotalLength(const TweenState& state, const TweenExtras& extras) const;

    // Sequences.
    void DriveTo(uint32_t index, double position);
    /// Drives the steps of the open pass from its cursor; stops when the pass is carried on elsewhere.
    void RunPass(uint32_t index);
    /// Ends every pass still open in the sequence and the sequences inside it, innermost first.
    void SettlePasses(uint32_t index);
    void DriveStep(SequenceStep& step, double from, double to, bool forward, bool fresh);
    void Rewind(uint32_t index);

    /// Jumps to the end value (of the current cycle when endless) and runs the completion.
    void Finish(uint32_t index);
    void RunCompletion(uint32_t index, bool once);
    void MarkKilled(uint32_t index);
    void Free(uint32_t index);

    World& world_;
    const std::vector<detail::ObjectSlot>& objects_;  // read directly: the frame checks every target
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;   // top-level slots in the order they were made
    std::vector<uint32_t> freeing_;  // scratch of one update
    int silent_ = 0;                 // > 0 while a sequence replays steps it has already played
    bool settled_ = true;            // nothing killed or moved into a sequence since the last sweep
};

}  // namespace sb
