#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/controller_setup.h"

namespace sb {

/// A checked animation controller, shared by every character that uses it. Names are resolved to
/// indices once, here; what cannot be resolved is logged and left out, so a machine never meets it.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        ParameterKind kind;
        float defaultFloat;
        int defaultInt;  // ints, and bools as 0 or 1; triggers start at 0
    };
    struct Clip {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> trackBones;           // controller bone of each track of the clip
        mutable std::vector<char> unanswered;  // per event: its missing receiver has been logged
    };
    struct State {
        std::string name;
        int clip = -1;  // -1: an empty state
        float speed = 1;
        int speedParameter = -1;
        std::vector<int> transitions;  // leaving this state, in the order they were given
    };
    struct Test {
        ConditionKind kind;
        int parameter;
        float value;
        int intValue;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Test> tests;
        float exitTime;  // < 0: none
        float blend;
        bool toSelf;
    };
    struct Layer {
        std::string name;
        int initial = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> fromAnyState;
    };

    /// Checks `setup`, logging every problem with the controller's name, and returns what holds
    /// together: a state with a missing clip is empty, a transition that names a missing state or
    /// parameter is left out, a missing speed parameter counts as 1. Never null.
    static std::shared_ptr<const AnimatorController> Build(const ControllerSetup& setup);

    const std::string& Name() const { return name_; }
    /// How many problems Build logged.
    int Problems() const { return problems_; }

    int ParameterCount() const { return static_cast<int>(parameters_.size()); }
    const Parameter& ParameterAt(int index) const { return parameters_[index]; }
    /// The parameter called `name`, or -1.
    int FindParameter(std::string_view name) const;

    /// Every bone that some clip keys; an animator finds each by name when it binds.
    const std::vector<std::string>& Bones() const { return bones_; }
    const std::vector<Clip>& Clips() const { return clips_; }
    const std::vector<Layer>& Layers() const { return layers_; }

private:
    AnimatorController() = default;
    void Problem(const std::string& what);
    int BoneIndex(const std::string& bone);
    void AddClips(const ControllerSetup& setup);
    void AddParameters(const ControllerSetup& setup);
    void AddLayer(const LayerSetup& setup);
    bool AddTest(const Condition& condition, std::vector<Test>& tests, const std::string& where);
    int FindClip(std::string_view name) const;

    std::string name_;
    int problems_ = 0;
    std::vector<Parameter> parameters_;
    std::vector<std::string> bones_;
    std::vector<Clip> clips_;
    std::vector<Layer> layers_;
};

}  // namespace sb
