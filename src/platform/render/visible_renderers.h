#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/mat4.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"

namespace sb {

/// The mesh renderers of one world that are enabled on active objects (each joins in OnEnable and
/// leaves in OnDisable).
class RendererList : public WorldSystem {
public:
    explicit RendererList(World&) {}
    RendererList(const RendererList&) = delete;

    /// In no particular order.
    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }

private:
    friend class MeshRenderer;
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);

    std::vector<MeshRenderer*> renderers_;
};

/// One renderer to draw this frame. The pointers stay good until the scene or a renderer's material
/// changes: draw the list in the frame it was collected.
struct VisibleRenderer {
    /// Local to world, with every parent's scale.
    Mat4 localToWorld;
    PrimitiveShape shape = PrimitiveShape::Box;
    /// The renderer's override, else its material's colour, else white.
    Color color = Color::White();
    /// Null: the colour alone.
    const Texture* texture = nullptr;
    /// Null when the renderer has none.
    const Material* material = nullptr;
    int layer = 0;
    const MeshRenderer* renderer = nullptr;
};

/// The local-to-world matrix of a transform, composed up its parents.
Mat4 LocalToWorldMatrix(const Transform& transform);

/// Replaces `out` with the renderers of `world` to draw: enabled, on active objects that are not
/// being destroyed. Reuses the vector's storage, so a steady frame allocates nothing.
void CollectVisibleRenderers(World& world, std::vector<VisibleRenderer>& out);

}  // namespace sb
