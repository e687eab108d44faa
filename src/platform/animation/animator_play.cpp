// One frame of an animator: transitions, time, clip events, pose.
#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {
// A step of a looping clip so long that it spans more passes than this fires only the last ones:
// a frame is never held up by a tiny clip at a huge speed.
constexpr int kMaxPasses = 64;
}  // namespace

void Animator::Evaluate(float gameSeconds) {
    if (!controller_ || layers_.empty()) return;
    if (!bound_) Bind();
    // A handler may set another controller or reset; this frame then stops where it is, and the
    // controller it was reading stays alive until then.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    const int layerCount = static_cast<int>(layers_.size());

    for (int l = 0; l < layerCount; ++l) CheckTransitions(l);

    for (int l = 0; l < layerCount; ++l) {
        LayerPlay& play = layers_[l];
        if (play.state < 0) continue;
        const AnimatorController::State& state = controller->Layers()[l].states[play.state];
        const float multiplier = Multiplier(state);
        float speed = state.speed * multiplier;
        if (!(speed >= 0) || !std::isfinite(speed)) {
            if (gameSeconds != 0 && FirstWarning(state.name))
                Log("animation: state '" + state.name + "' of controller '" + controller->Name() +
                    "' has a playback speed of " + std::to_string(speed) +
                    "; a speed must be a finite number at or above 0, so it holds still");
            speed = 0;
        }
        const double from = play.time;
        play.time += static_cast<double>(gameSeconds) * speed;
        if (play.blend > 0) {
            const float blendSpeed = multiplier >= 0 && std::isfinite(multiplier) ? multiplier : 0;
            play.blended += gameSeconds * blendSpeed;
        }
        const bool entry = play.entered;
        play.entered = false;
        if (!FireEvents(state, from, play.time, entry)) return;
    }

    for (int l = 0; l < layerCount; ++l) ComputePose(l);
    WritePose();
}

float Animator::Multiplier(const AnimatorController::State& state) const {
    return state.speedParameter >= 0 ? values_[state.speedParameter].f : 1;
}

// ---- Transitions ----

bool Animator::Holds(const AnimatorController::Transition& transition, int l) const {
    for (const AnimatorController::Test& test : transition.tests) {
        const Value& v = values_[test.parameter];
        bool ok = false;
        switch (test.kind) {
            case ConditionKind::IntEquals: ok = v.i == test.intValue; break;
            case ConditionKind::IntNotEquals: ok = v.i != test.intValue; break;
            case ConditionKind::BoolTrue:
            case ConditionKind::Trigger: ok = v.i != 0; break;
            case ConditionKind::BoolFalse: ok = v.i == 0; break;
            case ConditionKind::FloatGreater: ok = v.f > test.value; break;
            case ConditionKind::FloatLess: ok = v.f < test.value; break;
        }
        if (!ok) return false;
    }
    if (transition.exitTime >= 0) {
        const LayerPlay& play = layers_[l];
        const AnimatorController::State& state = controller_->Layers()[l].states[play.state];
        if (state.clip >= 0) {
            const float length = controller_->Clips()[state.clip].clip->Length();
            // No tolerance: an event at the end of the clip must have fired before the state is left.
            if (length > 0 && play.time < static_cast<double>(transition.exitTime) * length) return false;
        }
    }
    return true;
}

void Animator::CheckTransitions(int l) {
    LayerPlay& play = layers_[l];
    if (play.state < 0) return;
    const AnimatorController::Layer& layer = controller_->Layers()[l];
    for (int index : layer.fromAnyState) {
        const AnimatorController::Transition& t = layer.transitions[index];
        if (t.to == play.state && !t.toSelf) continue;
        if (Holds(t, l)) return Enter(l, t);
    }
    for (int index : layer.states[play.state].transitions) {
        const AnimatorController::Transition& t = layer.transitions[index];
        if (Holds(t, l)) return Enter(l, t);
    }
}

void Animator::Enter(int l, const AnimatorController::Transition& transition) {
    // The triggers it tested are used up by it, and so cannot fire another transition.
    for (const AnimatorController::Test& test : transition.tests)
        if (test.kind == ConditionKind::Trigger) values_[test.parameter].i = 0;
    LayerPlay& play = layers_[l];
    if (transition.blend > 0) {
        const size_t n = bones_.size();
        BonePose* from = Output(l);
        BonePose* to = Frozen(l);
        for (size_t b = 0; b < n; ++b) to[b] = from[b];
        play.blend = transition.blend;
    } else {
        play.blend = 0;
    }
    play.blended = 0;
    play.state = transition.to;
    play.time = 0;
    play.entered = true;
}

// ---- Events ----

bool Animator::StillPlaying(const Ref<Animator>& self, uint32_t generation) const {
    return self && generation == generation_ && IsActiveAndEnabled() && !Owner().IsDestroying() && !IsDestroying();
}

bool Animator::FireEvents(const AnimatorController::State& state, double from, double to, bool fromEntry) {
    if (state.clip < 0) return true;
    // Held here: a handler may replace the controller, and with it the one this clip belongs to.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    const AnimatorController::Clip& use = controller->Clips()[state.clip];
    const AnimationClip& clip = *use.clip;
    const std::vector<ClipEvent>& events = clip.Events();
    if (events.empty() || to < from) return true;
    const Ref<Animator> self(this);
    const uint32_t generation = generation_;

    // Every moment lies in exactly one frame's (from, to]; the frame a state is entered also takes
    // its time 0.
    // Pass numbers stay doubles: a huge speed may carry them past what an integer holds.
    double first = 0, last = 0;
    const double length = clip.Length();
    const bool looping = clip.Looping() && length > 0;
    if (looping) {
        first = std::floor(from / length);
        last = std::floor(to / length);
        if (last - first >= kMaxPasses) {
            if (FirstWarning(clip.Name()))
                Log("animation: one step of clip '" + clip.Name() + "' spans more than " + std::to_string(kMaxPasses) +
                    " loops; only the events of the last ones fire");
            first = last - (kMaxPasses - 1);
        }
    }
    const int passes = static_cast<int>(last - first) + 1;
    for (int pass = 0; pass < passes; ++pass) {
        const double base = (first + pass) * length;
        for (size_t i = 0; i < events.size(); ++i) {
            const double at = base + events[i].time;
            if (at > to) break;  // sorted by time
            if (fromEntry ? at < from : at <= from) continue;
            const ClipEvent& event = events[i];
            SceneObject& owner = Owner();
            if (owner.TrySendMessage(event.operation, event.arg)) {
                if (!StillPlaying(self, generation)) return false;
                continue;
            }
            // Footsteps on a figure with nobody listening would otherwise log every pass.
            if (i >= use.unanswered.size() || !use.unanswered[i]) {
                if (i < use.unanswered.size()) use.unanswered[i] = 1;
                Log("animation: event '" + event.operation + "' of clip '" + clip.Name() +
                    "' reached no component on '" + owner.Name() + "' (controller '" + controller->Name() + "')");
            }
        }
    }
    return true;
}

// ---- Pose ----

void Animator::ComputePose(int l) {
    const size_t n = bones_.size();
    BonePose* out = Output(l);
    for (size_t b = 0; b < n; ++b) out[b].positionWeight = out[b].rotationWeight = 0;
    LayerPlay& play = layers_[l];
    if (play.state >= 0) {
        const AnimatorController::State& state = controller_->Layers()[l].states[play.state];
        if (state.clip >= 0) {
            const AnimatorController::Clip& use = controller_->Clips()[state.clip];
            const AnimationClip& clip = *use.clip;
            const float t = clip.ClipTime(play.time);
            const std::vector<BoneTrack>& tracks = clip.Tracks();
            // A track added to the clip after the controller was built has no bone here: it is skipped.
            const size_t count = std::min(tracks.size(), use.trackBones.size());
            for (size_t k = 0; k < count; ++k) {
                BonePose& pose = out[use.trackBones[k]];
                if (!tracks[k].rotations.empty()) {
                    pose.rotation = AnimationClip::SampleRotation(tracks[k], t);
                    pose.rotationWeight = 1;
                }
                if (!tracks[k].positions.empty()) {
                    pose.position = AnimationClip::SamplePosition(tracks[k], t);
                    pose.positionWeight = 1;
                }
            }
        }
    }
    if (play.blend <= 0) return;
    if (play.blended >= play.blend) {
        play.blend = play.blended = 0;
        return;
    }
    // A weighted mean of the frozen pose and the new state's, so that a bone only one of them keys
    // fades in or out over what lies beneath.
    const float f = play.blended / play.blend;
    const BonePose* frozen = Frozen(l);
    for (size_t b = 0; b < n; ++b) {
        const BonePose& a = frozen[b];
        BonePose& c = out[b];
        const float pa = a.positionWeight * (1 - f), pc = c.positionWeight * f;
        if (pc <= 0)
            c.position = a.position;
        else if (pa > 0)
            c.position = (a.position * pa + c.position * pc) / (pa + pc);
        c.positionWeight = pa + pc;
        const float ra = a.rotationWeight * (1 - f), rc = c.rotationWeight * f;
        if (rc <= 0)
            c.rotation = a.rotation;
        else if (ra > 0)
            c.rotation = Slerp(a.rotation, c.rotation, rc / (ra + rc));
        c.rotationWeight = ra + rc;
    }
}

void Animator::WritePose() {
    const size_t n = bones_.size();
    const size_t layerCount = layers_.size();
    for (size_t b = 0; b < n; ++b) {
        Transform* bone = bones_[b].Get();
        if (!bone) continue;
        Vec3 position = bone->LocalPosition();
        Quat rotation = bone->LocalRotation();
        bool moved = false, turned = false;
        for (size_t l = 0; l < layerCount; ++l) {
            const BonePose& pose = output_[l * n + b];
            if (pose.positionWeight > 0) {
                position = pose.positionWeight >= 1 ? pose.position
                                                    : LerpUnclamped(position, pose.position, pose.positionWeight);
                moved = true;
            }
            if (pose.rotationWeight > 0) {
                rotation =
                    pose.rotationWeight >= 1 ? pose.rotation : Slerp(rotation, pose.rotation, pose.rotationWeight);
                turned = true;
            }
        }
        if (moved) bone->SetLocalPosition(position);
        if (turned) bone->SetLocalRotation(rotation);
    }
}

}  // namespace sb
