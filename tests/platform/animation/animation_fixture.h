#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/scene/world.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// What a clip event delivered, and when.
struct Heard {
    std::string operation;
    double real;  // real seconds since the start
    sb::MessageArg arg;
};

// Stands in for the game's relay on the animated object: notes every clip event it answers and
// runs `onRelease` at "Release".
class EventLog : public sb::ComponentOf<EventLog> {
public:
    static void RegisterOperations(sb::OperationRegistrar<EventLog>& ops) {
        ops.Add("Release", &EventLog::Release).Add("Step", &EventLog::Step).Add("Loop", &EventLog::Loop);
    }
    void Release(const sb::MessageArg& arg) {
        Note("Release", arg);
        if (onRelease) onRelease();
    }
    void Step(const sb::MessageArg& arg) { Note("Step", arg); }
    void Loop(const sb::MessageArg& arg) { Note("Loop", arg); }

    int Count(const std::string& operation) const {
        int n = 0;
        for (const Heard& h : heard) n += h.operation == operation;
        return n;
    }

    std::vector<Heard> heard;
    std::vector<Heard>* sink = nullptr;  // also noted here when set
    std::function<void()> onRelease;

private:
    void Note(const char* operation, const sb::MessageArg& arg) {
        heard.push_back(Heard{operation, GetWorld().Time().RealTime(), arg});
        if (sink) sink->push_back(heard.back());
    }
};

// A small figure: root > Hips > (Spine > (Neck, Hand.L, Hand.R)); the animator and the event log
// sit on the root.
struct Figure {
    sb::SceneObject* root;
    sb::Transform* hips;
    sb::Transform* neck;
    sb::Transform* handL;
    sb::Transform* handR;
    sb::Animator* animator;
    EventLog* log;
};

struct AnimationTest : ::testing::Test {
    sb::World world;
    sb::Scene& scene = world.CreateScene("animation");

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }

    Figure MakeFigure(std::shared_ptr<const sb::AnimatorController> controller, const char* name = "figure") {
        Figure f;
        f.root = &scene.CreateObject(name);
        f.hips = &scene.CreateObject("Hips", &f.root->GetTransform()).GetTransform();
        sb::Transform* spine = &scene.CreateObject("Spine", f.hips).GetTransform();
        f.neck = &scene.CreateObject("Neck", spine).GetTransform();
        f.handL = &scene.CreateObject("Hand.L", spine).GetTransform();
        f.handR = &scene.CreateObject("Hand.R", spine).GetTransform();
        f.log = &f.root->AddComponent<EventLog>();
        f.animator = &f.root->AddComponent<sb::Animator>(std::move(controller));
        return f;
    }
};

// A clip of `length` seconds that turns `bone` about z from 0 to `degrees` and carries `events`.
inline std::shared_ptr<sb::AnimationClip> Swing(const char* name, float length, bool looping, const char* bone,
                                                float degrees) {
    auto clip = std::make_shared<sb::AnimationClip>(name, length, looping);
    clip->KeyEuler(bone, 0, {0, 0, 0}).KeyEuler(bone, length, {0, 0, degrees});
    return clip;
}

// A clip that holds `bone` at one rotation (z degrees) and local position.
inline std::shared_ptr<sb::AnimationClip> Hold(const char* name, const char* bone, float degrees,
                                               sb::Vec3 position = {}) {
    auto clip = std::make_shared<sb::AnimationClip>(name, 1, true);
    clip->KeyEuler(bone, 0, {0, 0, degrees}).KeyPosition(bone, 0, position);
    return clip;
}

inline float ZDegrees(const sb::Transform& t) {
    float z = t.LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}
