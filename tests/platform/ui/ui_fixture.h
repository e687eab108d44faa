#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_rect.h"
#include "support/fresh_run.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// Writes what the pointer did to its element into a shared journal.
class PressRecorder : public sb::ComponentOf<PressRecorder>, public sb::PointerHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const sb::PointerEvent&) override { journal->push_back(Owner().Name() + " down"); }
    void OnPointerUp(const sb::PointerEvent&) override { journal->push_back(Owner().Name() + " up"); }
};

// A phone-sized screen with a canvas of the same reference size (one canvas unit is one pixel).
// Elements are anchored at their parent's centre unless a test says otherwise.
struct UiTest : ::testing::Test {
    FreshEngineRun fresh;  // the phone-sized screen, and the tween speed put back after the world
    sb::World world;
    sb::Scene& scene = world.CreateScene("ui");
    sb::Canvas* canvas = nullptr;
    std::vector<std::string> journal;

    UiTest() {
        canvas = &scene.CreateObject("canvas").AddComponent<sb::Canvas>();
        canvas->SetReferenceSize({1080, 1920});
    }

    sb::Transform& CanvasTransform() { return canvas->GetTransform(); }

    sb::UiRect& Element(const char* name, sb::Vec2 position, sb::Vec2 size, sb::Transform* parent = nullptr) {
        sb::SceneObject& o = scene.CreateObject(name, parent ? parent : &CanvasTransform());
        sb::UiRect& rect = o.AddComponent<sb::UiRect>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    sb::Image& ImageAt(const char* name, sb::Vec2 position, sb::Vec2 size, sb::Transform* parent = nullptr) {
        return Element(name, position, size, parent).Owner().AddComponent<sb::Image>();
    }
    // A button with an image, counting its clicks into `clicks`.
    sb::Button& ButtonAt(const char* name, sb::Vec2 position, sb::Vec2 size, int& clicks,
                         sb::Transform* parent = nullptr) {
        sb::SceneObject& o = ImageAt(name, position, size, parent).Owner();
        sb::Button& button = o.AddComponent<sb::Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    PressRecorder& Record(sb::Component& on) {
        PressRecorder& r = on.Owner().AddComponent<PressRecorder>();
        r.journal = &journal;
        return r;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
    // Down in one frame, up in the next; positions in pixels from the bottom left.
    void Tap(sb::Vec2 down, sb::Vec2 up) {
        world.Input().Press(down);
        Frames(1);
        world.Input().Move(up);
        world.Input().Release(up);
        Frames(1);
    }
    void Tap(sb::Vec2 at) { Tap(at, at); }
    // The pixel of a point given in canvas units from the screen centre.
    static sb::Vec2 Pixel(sb::Vec2 fromCentre) { return {540 + fromCentre.x, 960 + fromCentre.y}; }
};

inline ::testing::AssertionResult SameRect(const sb::Rect& actual, const sb::Rect& expected, float tolerance = 1e-3f) {
    const bool near = std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
                      std::fabs(actual.width - expected.width) <= tolerance &&
                      std::fabs(actual.height - expected.height) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.width << ", " << expected.height << ")";
}

inline ::testing::AssertionResult SameVec(sb::Vec2 actual, sb::Vec2 expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}
