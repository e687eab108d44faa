// The unit shapes' meshes: closed, turned outward (the renderer culls the faces turned away, so
// a triangle wound the wrong way is a hole), and of the size MeshRenderer promises.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/shape_mesh.h"

namespace {

using sb::PrimitiveShape;
using sb::Vec3;

using sb::Cross;
using sb::Dot;

TEST(ShapeMesh, EveryShapeTurnsOutwardWithUnitNormalsAndHasItsPromisedSize) {
    const struct {
        PrimitiveShape shape;
        const char* name;
        Vec3 half;    // half its size along x, y, z
        bool closed;  // a solid, whose faces all look away from its centre
    } cases[] = {
        {PrimitiveShape::Box, "box", {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveShape::Sphere, "sphere", {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveShape::Capsule, "capsule", {0.5f, 1, 0.5f}, true},
        {PrimitiveShape::Quad, "quad", {0.5f, 0.5f, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sb::ShapeMesh mesh = sb::BuildShapeMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const sb::ShapeVertex& v : mesh.vertices) {
            EXPECT_NEAR(std::sqrt(Dot(v.normal, v.normal)), 1, 1e-4f);
            EXPECT_LE(std::sqrt(Dot(v.position, v.position)), sb::ShapeBoundingRadius(c.shape) + 1e-4f);
            low = {std::fmin(low.x, v.position.x), std::fmin(low.y, v.position.y), std::fmin(low.z, v.position.z)};
            high = {std::fmax(high.x, v.position.x), std::fmax(high.y, v.position.y), std::fmax(high.z, v.position.z)};
        }
        EXPECT_NEAR(high.x, c.half.x, 1e-4f);
        EXPECT_NEAR(high.y, c.half.y, 1e-4f);
        EXPECT_NEAR(high.z, c.half.z, 1e-4f);
        EXPECT_NEAR(low.x, -c.half.x, 1e-4f);
        EXPECT_NEAR(low.y, -c.half.y, 1e-4f);
        EXPECT_NEAR(low.z, -c.half.z, 1e-4f);

        int inward = 0, degenerate = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const sb::ShapeVertex& a = mesh.vertices[mesh.indices[t]];
            const sb::ShapeVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const sb::ShapeVertex& d = mesh.vertices[mesh.indices[t + 2]];
            const Vec3 face = Cross(b.position - a.position, d.position - a.position);
            if (Dot(face, face) < 1e-12f) {
                ++degenerate;
                continue;
            }
            const Vec3 centre = (a.position + b.position + d.position) * (1.0f / 3);
            const Vec3 normals = a.normal + b.normal + d.normal;
            if (Dot(face, normals) <= 0 || (c.closed && Dot(face, centre) <= 0)) ++inward;
        }
        EXPECT_EQ(inward, 0) << "triangles wound against their outward normal";
        EXPECT_EQ(degenerate, 0) << "triangles with no area";
    }
    // A quad faces -z, toward a camera that looks along +z at it.
    EXPECT_EQ(sb::BuildShapeMesh(PrimitiveShape::Quad).vertices[0].normal.z, -1);
}

}  // namespace
