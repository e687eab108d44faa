#include "platform/render/shape_mesh.h"

#include <cmath>

#include "platform/core/portable_math.h"

namespace sb {

namespace {

constexpr float kPi = 3.14159265358979f;
// Round shapes are low-poly on purpose: a phone draws a road full of figures made of them.
constexpr int kSlices = 16;
constexpr int kStacks = 10;  // from pole to pole; a capsule has half of them on each cap

void Box(ShapeMesh& mesh) {
    // Each face: its normal, and two axes along it whose cross product is the normal.
    const struct {
        Vec3 normal, u, v;
    } faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const auto first = static_cast<uint16_t>(mesh.vertices.size());
        for (const auto& [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            const Vec3 p = face.normal * 0.5f + face.u * (su * 0.5f) + face.v * (sv * 0.5f);
            mesh.vertices.push_back({p, face.normal, (su + 1) / 2, (sv + 1) / 2});
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<uint16_t>(first + corner));
    }
}

void Quad(ShapeMesh& mesh) {
    // Seen from -z, +x is to the right: the face's u runs along +x.
    const Vec3 normal{0, 0, -1};
    for (const auto& [x, y] : {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}})
        mesh.vertices.push_back({{x, y, 0}, normal, x + 0.5f, y + 0.5f});
    for (uint16_t corner : {0, 2, 1, 0, 3, 2}) mesh.indices.push_back(corner);
}

// A surface of revolution round y: rings from the top pole to the bottom one, each a radius, a
// height and the normal's (radial, y) parts. A capsule is a sphere cut at its equator and pulled
// apart by `stretch` up and down.
void Lathe(ShapeMesh& mesh, float stretch) {
    struct Ring {
        float radius, y, normalRadial, normalY;
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= kStacks; ++i) {
        const float phi = kPi * static_cast<float>(i) / kStacks;
        const float s = i == 0 || i == kStacks ? 0.0f : Sin(phi);
        const float c = i * 2 == kStacks ? 0.0f : Cos(phi);
        if (stretch > 0 && i * 2 == kStacks) {
            rings.push_back({0.5f * s, stretch, s, c});  // the bottom of the upper cap
            rings.push_back({0.5f * s, -stretch, s, c});
            continue;
        }
        rings.push_back({0.5f * s, 0.5f * c + (i * 2 < kStacks ? stretch : -stretch), s, c});
    }
    const float height = rings.front().y - rings.back().y;
    for (const Ring& ring : rings) {
        for (int j = 0; j <= kSlices; ++j) {
            const float theta = 2 * kPi * static_cast<float>(j) / kSlices;
            const float cx = j == kSlices ? 1.0f : Cos(theta);
            const float sz = j == kSlices ? 0.0f : Sin(theta);
            mesh.vertices.push_back({{ring.radius * cx, ring.y, ring.radius * sz},
                                     {ring.normalRadial * cx, ring.normalY, ring.normalRadial * sz},
                                     static_cast<float>(j) / kSlices,
                                     (ring.y - rings.back().y) / height});
        }
    }
    const int across = kSlices + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < kSlices; ++j) {
            const auto a = static_cast<uint16_t>(static_cast<int>(i) * across + j);  // upper ring
            const auto b = static_cast<uint16_t>(a + across);                        // the one below
            // Seen from outside, +theta runs right to left, so these turn counter-clockwise.
            // At a pole one of the two triangles has no area and is left out.
            if (rings[i + 1].radius > 0) mesh.indices.insert(mesh.indices.end(), {a, static_cast<uint16_t>(b + 1), b});
            if (rings[i].radius > 0)
                mesh.indices.insert(mesh.indices.end(),
                                    {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1)});
        }
    }
}

}  // namespace

ShapeMesh BuildShapeMesh(PrimitiveShape shape) {
    ShapeMesh mesh;
    switch (shape) {
        case PrimitiveShape::Box: Box(mesh); break;
        case PrimitiveShape::Sphere: Lathe(mesh, 0); break;
        case PrimitiveShape::Capsule: Lathe(mesh, 0.5f); break;
        case PrimitiveShape::Quad: Quad(mesh); break;
    }
    return mesh;
}

float ShapeBoundingRadius(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return 0.8661f;  // half the diagonal
        case PrimitiveShape::Sphere: return 0.5f;
        case PrimitiveShape::Capsule: return 1.0f;
        case PrimitiveShape::Quad: return 0.7072f;
    }
    return 1.0f;
}

}  // namespace sb
