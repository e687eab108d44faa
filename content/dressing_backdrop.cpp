// The backdrops: a near and a far row of big, simple shapes past the level, half sunk into the
// land so only their tops show. Each row shares one material, so however many shapes a
// silhouette has it adds no draw call of its own beyond the mesh it uses.
#include <memory>

#include "content/dressing_parts.h"
#include "content/shapes.h"
#include "platform/scene/transform.h"
#include "utility/enable_2d_light.h"

namespace {

using DressingParts::Part;
using DressingParts::Tinted;
using sb::PrimitiveShape;

// The far row stands this much behind the near one.
constexpr float kFarRow = 20;

struct Mound {
    float x, width, height;
};

std::shared_ptr<sb::Material> RowMaterial(const char* name, sb::Color own, sb::Color tint) {
    auto material = std::make_shared<sb::Material>();
    material->name = name;
    material->color = Tinted(own, tint);
    return material;
}

// Rounded tops: spheres whose centres lie below the land.
template <size_t N>
void Mounds(sb::SceneObject& scroll, const Mound (&row)[N], float z, float depth, float sink,
            const std::shared_ptr<sb::Material>& material) {
    for (const Mound& m : row)
        Part(scroll, "Mound", PrimitiveShape::Sphere, {m.x, -sink, z}, {}, {m.width, m.height, depth}, material->color,
             material);
}

void Hills(sb::SceneObject& scroll, sb::Color tint) {
    constexpr Mound kNear[] = {{-92, 50, 26}, {-52, 46, 30}, {-12, 54, 24}, {28, 48, 32}, {66, 52, 26}, {102, 46, 22}};
    constexpr Mound kFar[] = {{-72, 60, 40}, {-30, 56, 48}, {12, 64, 38}, {52, 58, 46}, {92, 62, 36}};
    Mounds(scroll, kNear, 0, 16, 4, RowMaterial("hills near", {0.36f, 0.56f, 0.34f, 1}, tint));
    Mounds(scroll, kFar, kFarRow, 18, 4, RowMaterial("hills far", {0.4f, 0.55f, 0.52f, 1}, tint));
}

void Dunes(sb::SceneObject& scroll, sb::Color tint) {
    constexpr Mound kNear[] = {{-84, 72, 12}, {-22, 82, 16}, {40, 74, 13}, {98, 70, 11}};
    constexpr Mound kFar[] = {{-54, 92, 22}, {14, 98, 27}, {80, 90, 20}};
    Mounds(scroll, kNear, 0, 22, 1.5f, RowMaterial("dunes near", {0.8f, 0.58f, 0.34f, 1}, tint));
    Mounds(scroll, kFar, kFarRow, 26, 1.5f, RowMaterial("dunes far", {0.86f, 0.68f, 0.46f, 1}, tint));
}

// Peaks: squares turned on a corner, the lower half in the land, squashed so their slopes are
// gentler than a right angle; a cap of snow on the far row.
void Peaks(sb::Scene& scene, sb::SceneObject& scroll, sb::Color tint) {
    constexpr Mound kNear[] = {{-84, 30, 0}, {-46, 38, 0}, {-8, 32, 0}, {30, 40, 0}, {70, 34, 0}, {106, 30, 0}};
    constexpr Mound kFar[] = {{-66, 48, 0}, {-26, 56, 0}, {14, 50, 0}, {54, 58, 0}, {96, 48, 0}};
    constexpr float kSquash = 0.6f;
    const auto nearRock = RowMaterial("peaks near", {0.4f, 0.43f, 0.52f, 1}, tint);
    const auto farRock = RowMaterial("peaks far", {0.5f, 0.54f, 0.64f, 1}, tint);
    const auto snow = RowMaterial("peaks snow", {0.93f, 0.95f, 1, 1}, tint);
    sb::SceneObject& range = MakeChild(scene, "Range", &scroll, {});
    range.GetTransform().SetLocalScale({1, kSquash, 1});
    constexpr float kHalfDiagonal = 0.70710678f;
    for (const Mound& m : kNear)
        Part(range, "Peak", PrimitiveShape::Box, {m.x, 0, 0}, {0, 0, 45}, {m.width, m.width, 8}, {}, nearRock);
    for (const Mound& m : kFar) {
        Part(range, "Peak", PrimitiveShape::Box, {m.x, 0, kFarRow}, {0, 0, 45}, {m.width, m.width, 8}, {}, farRock);
        const float cap = m.width * 0.3f;
        const float top = m.width * kHalfDiagonal;
        Part(range, "Snow", PrimitiveShape::Box, {m.x, top - cap * kHalfDiagonal, kFarRow - 4.5f}, {0, 0, 45},
             {cap, cap, 1}, {}, snow);
    }
}

// One unlit material for the skyline's windows: they shine through the night's haze.
const std::shared_ptr<sb::Material>& WindowLight() {
    static const auto material = [] {
        auto light = std::make_shared<sb::Material>();
        light->name = "city windows";
        light->color = {1, 0.82f, 0.48f, 1};
        light->unlit = true;
        return light;
    }();
    return material;
}

// Towers of a skyline, their widths and heights varied by a fixed table; at night some of the
// near row's windows are lit.
void City(sb::Scene& scene, sb::SceneObject& scroll, sb::Color tint) {
    constexpr float kNearHeights[] = {7, 11, 6, 15, 9, 5, 13, 8, 17, 6, 10, 14, 5, 12, 8, 16, 7, 10, 13, 6, 11};
    constexpr float kFarHeights[] = {14, 20, 12, 24, 17, 22, 13, 26, 16, 21, 14, 25, 18, 12, 23, 19};
    constexpr float kNearDepth = 6;
    constexpr float kFloor = 2.4f;
    const auto nearRow = RowMaterial("city near", {0.36f, 0.38f, 0.48f, 1}, tint);
    const auto farRow = RowMaterial("city far", {0.5f, 0.53f, 0.64f, 1}, tint);
    // The windows wait off; the level's look lights them on a night level.
    sb::SceneObject& windows = MakeChild(scene, "Windows", &scroll, {});
    constexpr size_t kNear = sizeof kNearHeights / sizeof kNearHeights[0];
    for (size_t i = 0; i < kNear; ++i) {
        const float x = -100 + static_cast<float>(i) * 10;
        const float width = 5 + static_cast<float>(i % 3) * 1.5f;
        const float h = kNearHeights[i];
        Part(scroll, "Tower", PrimitiveShape::Box, {x, h / 2, 0}, {}, {width, h, kNearDepth}, {}, nearRow);
        if (i % 4 == 3)  // a mast on some roofs
            Part(scroll, "Mast", PrimitiveShape::Box, {x, h + 1.5f, 0}, {}, {0.4f, 3, 0.4f}, {}, nearRow);
        // A fixed scatter of lit windows, two columns a tower, none on the ground floor.
        for (int floor = 1; (static_cast<float>(floor) + 0.5f) * kFloor < h; ++floor)
            for (int column = 0; column < 2; ++column)
                if ((i * 7 + static_cast<size_t>(floor) * 3 + static_cast<size_t>(column) * 5) % 4 == 0)
                    Part(windows, "Window", PrimitiveShape::Box,
                         {x + (column ? 1 : -1) * width / 4, static_cast<float>(floor) * kFloor,
                          -kNearDepth / 2 - 0.05f},
                         {}, {0.9f, 1.1f, 0.1f}, {}, WindowLight());
    }
    constexpr size_t kFar = sizeof kFarHeights / sizeof kFarHeights[0];
    for (size_t i = 0; i < kFar; ++i) {
        const float x = -96 + static_cast<float>(i) * 13;
        const float h = kFarHeights[i];
        Part(scroll, "Tower", PrimitiveShape::Box, {x, h / 2, kFarRow}, {}, {8 + static_cast<float>(i % 2) * 2, h, 8},
             {}, farRow);
    }
    windows.SetActive(false);
    scroll.AddComponent<Enable2DLight>().light2d = windows;
}

}  // namespace

namespace DressingParts {

void BuildBackdropShape(sb::SceneObject& scroll, DressingShape shape, sb::Color tint) {
    switch (shape) {
        case DressingShape::Peaks: Peaks(*scroll.GetScene(), scroll, tint); break;
        case DressingShape::City: City(*scroll.GetScene(), scroll, tint); break;
        case DressingShape::Dunes: Dunes(scroll, tint); break;
        default: Hills(scroll, tint); break;  // the checker refuses a pop-in's shape here
    }
}

}  // namespace DressingParts
