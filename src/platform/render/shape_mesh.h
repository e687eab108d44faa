#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/mesh_renderer.h"

namespace sb {

/// One corner of a shape's surface.
struct ShapeVertex {
    Vec3 position;
    Vec3 normal;  // unit, pointing out of the shape
    float u = 0, v = 0;
};

/// The triangles of a unit shape, as the renderer uploads them once. Each triangle's corners turn
/// counter-clockwise about its outward normal (by the right-hand rule); quads face -z only.
struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
};

/// The mesh of `shape`, at the size MeshRenderer's shapes promise (a 1 x 1 x 1 box, a sphere of
/// diameter 1, a capsule 2 high and 1 across, a 1 x 1 quad), centred on the origin.
ShapeMesh BuildShapeMesh(PrimitiveShape shape);

/// The radius of a sphere round the origin that holds the unit shape: what culling tests.
float ShapeBoundingRadius(PrimitiveShape shape);

}  // namespace sb
