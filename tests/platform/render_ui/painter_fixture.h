#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "offscreen_gl.h"
#include "platform/camera/screen.h"
#include "platform/render/gl/ui/canvas_painter.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"
#include "support/fresh_run.h"

// A 540 x 960 screen under a canvas of the phone's reference size: one canvas unit is half a pixel,
// and the canvas's centre is the pixel (270, 480). Elements sit at their parent's centre unless a
// test anchors them elsewhere.
struct PainterTest : ::testing::Test {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("painter");
    sb::Canvas* canvas = nullptr;

    PainterTest() {
        sb::Screen::SetSize(kWidth, kHeight);
        canvas = &scene.CreateObject("canvas").AddComponent<sb::Canvas>();
        canvas->SetReferenceSize({1080, 1920});
    }

    void SetUp() override {
        if (!OffscreenUnavailable().empty()) GTEST_SKIP() << "no offscreen GL here: " << OffscreenUnavailable();
    }

    sb::Transform& Parent(sb::Transform* parent) { return parent ? *parent : canvas->GetTransform(); }

    sb::UiRect& Element(const char* name, sb::Vec2 position, sb::Vec2 size, sb::Transform* parent = nullptr) {
        sb::UiRect& rect = scene.CreateObject(name, &Parent(parent)).AddComponent<sb::UiRect>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    // Stretched over the whole of its parent.
    sb::UiRect& Cover(const char* name, sb::Transform* parent = nullptr) {
        sb::UiRect& rect = scene.CreateObject(name, &Parent(parent)).AddComponent<sb::UiRect>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }
    static sb::Image& Paint(sb::UiRect& rect, sb::Color color) {
        sb::Image& image = rect.Owner().AddComponent<sb::Image>();
        image.color = color;
        return image;
    }

    // One frame (the UI lays itself out), then the canvases drawn over `clear`.
    Picture Draw(sb::Color clear, int width = kWidth, int height = kHeight) {
        world.Tick(1.0f / 60.0f);
        TestFramebuffer target(width, height);
        target.Clear(clear);
        sb::DrawCanvases(world, width, height);
        return target.Read();
    }
};

// The pixels of `picture` inside [x0, x1) x [y0, y1) (clipped to it) for which `test` holds.
inline int CountPixels(const Picture& picture, int x0, int y0, int x1, int y1, const std::function<bool(Rgba8)>& test) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, picture.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, picture.width); ++x) count += test(picture.At(x, y));
    return count;
}

inline bool Dark(Rgba8 p) { return p.r < 100 && p.g < 100 && p.b < 100; }
inline bool Lit(Rgba8 p) { return p.r > 155 && p.g > 155 && p.b > 155; }
inline bool Near(Rgba8 p, int r, int g, int b, int tolerance = 2) {
    const auto close = [tolerance](int have, int want) { return have >= want - tolerance && have <= want + tolerance; };
    return close(p.r, r) && close(p.g, g) && close(p.b, b);
}
