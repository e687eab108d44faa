/*
 * Resolves a controller described by names into tables of indices, so that playing it needs no
 * name lookups. Clips and parameters are stored first, because the states and transitions of each
 * layer are looked up against them. Bad input never stops the build: each fault goes through
 * Problem, which counts and logs it, and the faulty item is then dropped or given a fallback
 * value. Searches are linear and return -1 for no match, and many stored fields keep that -1 to
 * mean "none".
 */
#include "platform/animation/animator_controller.h"

#include <cmath>

#include "platform/core/log.h"

namespace sb {

namespace {
// Maps a condition to the parameter kind it can read, which AddTest compares with the declared
// kind. The return after the switch is reached only by a value outside the enum.
ParameterKind KindTested(ConditionKind kind) {
    switch (kind) {
        case ConditionKind::IntEquals:
        case ConditionKind::IntNotEquals: return ParameterKind::Int;
        case ConditionKind::BoolTrue:
        case ConditionKind::BoolFalse: return ParameterKind::Bool;
        case ConditionKind::Trigger: return ParameterKind::Trigger;
        case ConditionKind::FloatGreater:
        case ConditionKind::FloatLess: return ParameterKind::Float;
    }
    return ParameterKind::Float;
}

int FindState(const AnimatorController::Layer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Build(const ControllerSetup& setup) {
    // The constructor is private, so make_shared could not call it; the object is filled in here
    // and becomes const when returned.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name_ = setup.name;
    c->AddClips(setup);
    c->AddParameters(setup);
    if (setup.layers.empty()) c->Problem("it has no layers, so it poses nothing");
    for (const LayerSetup& layer : setup.layers) c->AddLayer(layer);
    return c;
}

void AnimatorController::Problem(const std::string& what) {
    ++problems_;
    Log("animation: controller '" + name_ + "': " + what);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].clip->Name() == name) return static_cast<int>(i);
    return -1;
}

// Finds or adds: clips that key the same bone name share one index. Bones are only appended, so
// indices already stored in trackBones stay valid.
int AnimatorController::BoneIndex(const std::string& bone) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i] == bone) return static_cast<int>(i);
    bones_.push_back(bone);
    return static_cast<int>(bones_.size()) - 1;
}

void AnimatorController::AddClips(const ControllerSetup& setup) {
    for (const auto& clip : setup.clips) {
        if (!clip) {
            Problem("a clip of its list is missing; it is left out");
            continue;
        }
        if (FindClip(clip->Name()) >= 0) {
            Problem("two clips are called '" + clip->Name() + "'; the first one is used");
            continue;
        }
        // Both vectors run parallel to the clip: trackBones has one entry per track in track
        // order, and unanswered has one zeroed flag per event.
        Clip use{clip, {}, std::vector<char>(clip->Events().size(), 0)};
        for (const BoneTrack& track : clip->Tracks()) use.trackBones.push_back(BoneIndex(track.bone));
        clips_.push_back(std::move(use));
    }
}

void AnimatorController::AddParameters(const ControllerSetup& setup) {
    for (const ParameterSetup& p : setup.parameters) {
        if (FindParameter(p.name) >= 0) {
            Problem("two parameters are called '" + p.name + "'; the first one is used");
            continue;
        }
        float value = p.value;
        // This has to come before the switch, since lround has no defined result for NaN or
        // infinity.
        if (!std::isfinite(value)) {
            Problem("parameter '" + p.name + "' starts at a value that is not finite; it starts at 0");
            value = 0;
        }
        Parameter param{p.name, p.kind, 0, 0};
        switch (p.kind) {
            case ParameterKind::Float: param.defaultFloat = value; break;
            // Halves round away from zero: 2.5 starts at 3 and -2.5 at -3.
            case ParameterKind::Int: param.defaultInt = static_cast<int>(std::lround(value)); break;
            case ParameterKind::Bool: param.defaultInt = value != 0 ? 1 : 0; break;
            case ParameterKind::Trigger: break;
        }
        parameters_.push_back(std::move(param));
    }
}

// Appends to `tests` only on success. A false return makes AddLayer drop the whole transition,
// because leaving out just one condition would let it fire too easily.
bool AnimatorController::AddTest(const Condition& condition, std::vector<Test>& tests, const std::string& where) {
    const int p = FindParameter(condition.parameter);
    if (p < 0) {
        Problem(where + " tests parameter '" + condition.parameter +
                "', which it does not have; the transition is left out");
        return false;
    }
    const ParameterKind wanted = KindTested(condition.kind);
    if (parameters_[p].kind != wanted) {
        Problem(where + " tests '" + condition.parameter + "' as " + ParameterKindName(wanted) + ", but it is " +
                ParameterKindName(parameters_[p].kind) + "; the transition is left out");
        return false;
    }
    // Keeps the value both as given and rounded, so int tests compare whole numbers and float
    // tests the exact threshold.
    tests.push_back(Test{condition.kind, p, condition.value, static_cast<int>(std::lround(condition.value))});
    return true;
}

void AnimatorController::AddLayer(const LayerSetup& setup) {
    Layer layer;
    layer.name = setup.name;
    const std::string layerName = "layer '" + setup.name + "'";
    for (const StateSetup& s : setup.states) {
        // Searches only the states accepted so far, so the first of two namesakes wins.
        if (FindState(layer, s.name) >= 0) {
            Problem(layerName + " has two states called '" + s.name + "'; the first one is used");
            continue;
        }
        State state;
        state.name = s.name;
        // An empty clip name is a deliberate empty state and logs nothing; a name that is not
        // found also ends with clip -1, but is reported.
        if (!s.clip.empty()) {
            state.clip = FindClip(s.clip);
            if (state.clip < 0)
                Problem(layerName + ": state '" + s.name + "' plays clip '" + s.clip +
                        "', which it does not have; the state poses nothing");
        }
        state.speed = s.speed;
        if (!std::isfinite(state.speed)) {
            Problem(layerName + ": state '" + s.name + "' has a speed that is not finite; it plays at speed 1");
            state.speed = 1;
        }
        if (!s.speedParameter.empty()) {
            const int p = FindParameter(s.speedParameter);
            if (p < 0 || parameters_[p].kind != ParameterKind::Float)
                Problem(layerName + ": state '" + s.name + "' takes its speed from '" + s.speedParameter +
                        "', which is not a float parameter of it; the speed is not multiplied");
            else
                state.speedParameter = p;
        }
        layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) Problem(layerName + " has no states, so it poses nothing");
    if (!setup.initialState.empty()) {
        // Searched after all states are in, since indices count accepted states, not entries of
        // the setup. In a layer without states, initial is 0 yet refers to nothing.
        layer.initial = FindState(layer, setup.initialState);
        if (layer.initial < 0) {
            Problem(layerName + " starts in state '" + setup.initialState +
                    "', which it does not have; it starts in its first state");
            layer.initial = 0;
        }
    }

    for (const TransitionSetup& t : setup.transitions) {
        const bool any = t.from == kAnyState;
        const std::string where =
            layerName + ": the transition from '" + (any ? std::string("any state") : t.from) + "' to '" + t.to + "'";
        // Here -1 in `from` can mean any state or a failed lookup; the next check uses `any` to
        // tell them apart, so a stored -1 always means any state. The exit time starts at -1,
        // meaning none.
        Transition tr{any ? -1 : FindState(layer, t.from), FindState(layer, t.to), {}, -1, 0, t.toSelf};
        if ((!any && tr.from < 0) || tr.to < 0) {
            Problem(where + " names a state the layer does not have; it is left out");
            continue;
        }
        bool usable = true;
        // AddTest stands before the && so that it runs for every condition: with two bad ones,
        // both are logged.
        for (const Condition& condition : t.conditions) usable = AddTest(condition, tr.tests, where) && usable;
        if (!usable) continue;
        if (t.exitTime) {
            // Written as !(x >= 0) so that NaN is caught too. Exit time 0 is accepted, even
            // without conditions.
            if (!(*t.exitTime >= 0) || !std::isfinite(*t.exitTime)) {
                Problem(where + " has an exit time that is not a finite number at or above 0; it is left out");
                continue;
            }
            tr.exitTime = *t.exitTime;
        } else if (tr.tests.empty()) {
            Problem(where + " has neither a condition nor an exit time, so it would fire every frame; it is left out");
            continue;
        }
        tr.blend = t.blend;
        if (!(tr.blend >= 0) || !std::isfinite(tr.blend)) {
            Problem(where + " has a blend time that is not a finite number at or above 0; it cuts at once");
            tr.blend = 0;
        }
        // Taken before the push, so it is the new element's position. Dropped transitions never
        // get this far and leave no gaps. The push moves `tr` away, so the source state is read
        // back from the stored copy. Each list keeps setup order, which decides which transition
        // is tried first.
        const int index = static_cast<int>(layer.transitions.size());
        layer.transitions.push_back(std::move(tr));
        if (any)
            layer.fromAnyState.push_back(index);
        else
            layer.states[layer.transitions.back().from].transitions.push_back(index);
    }
    layers_.push_back(std::move(layer));
}

}  // namespace sb
