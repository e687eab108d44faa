#pragma once

#include <memory>
#include <optional>

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace sb {

class RendererList;

/// The unit shapes a renderer draws, centred on its object and scaled by its transform.
enum class PrimitiveShape {
    Box,      ///< 1 x 1 x 1
    Sphere,   ///< diameter 1
    Capsule,  ///< 2 high along y, 1 across
    Quad,     ///< 1 x 1 in the x-y plane, its face toward -z
};

/// Draws a primitive shape with a shared material, or with a colour of its own that overrides the
/// material's for this renderer only. Drawn while enabled on an active object.
class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    /// Shared with every renderer that uses it: a change of its colour or texture shows on all.
    /// None draws plain white (or the override).
    std::shared_ptr<Material> sharedMaterial;

    MeshRenderer() = default;
    /// A copy (a spawned renderer) shares the material and keeps the override.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    /// Draws this renderer in `color` instead of its material's colour; the material is untouched.
    void SetColorOverride(Color color) { colorOverride_ = color; }
    void ClearColorOverride() { colorOverride_.reset(); }
    std::optional<Color> ColorOverride() const { return colorOverride_; }

    /// The override if one is set, else the material's colour, else white.
    Color EffectiveColor() const;
    /// The material's main texture, or null (the colour alone).
    const Texture* EffectiveTexture() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RendererList;
    void Unregister();

    std::optional<Color> colorOverride_;
    RendererList* list_ = nullptr;
    size_t slot_ = 0;
};

}  // namespace sb
