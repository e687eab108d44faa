/*
 * Keeps the renderer on the world's RendererList from enable until disable or destruction, and
 * resolves its colour and texture from the override and the shared material.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/visible_renderers.h"
#include "platform/scene/world.h"

namespace sb {

// The material pointer is shared, not cloned. list_ and slot_ are left out, so the copy starts
// unlisted until its own OnEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : ComponentOf<MeshRenderer>(other),
      shape(other.shape),
      sharedMaterial(other.sharedMaterial),
      colorOverride_(other.colorOverride_) {}

MeshRenderer::~MeshRenderer() { Unregister(); }

Color MeshRenderer::EffectiveColor() const {
    if (colorOverride_) return *colorOverride_;
    return sharedMaterial ? sharedMaterial->color : Color::White();
}

const Texture* MeshRenderer::EffectiveTexture() const {
    return sharedMaterial ? sharedMaterial->mainTexture.get() : nullptr;
}

void MeshRenderer::OnEnable() { GetWorld().System<RendererList>().Add(*this); }

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::OnDestroy() { Unregister(); }

void MeshRenderer::Unregister() {
    if (list_) list_->Remove(*this);
}

}  // namespace sb
