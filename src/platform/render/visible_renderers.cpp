#include "platform/render/visible_renderers.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace sb {

void RendererList::Add(MeshRenderer& renderer) {
    if (renderer.list_) return;
    renderer.list_ = this;
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
}

// Draw order is the renderer's business, so the last renderer takes the place of the one that goes.
void RendererList::Remove(MeshRenderer& renderer) {
    if (renderer.list_ != this) return;
    MeshRenderer* last = renderers_.back();
    renderers_[renderer.slot_] = last;
    last->slot_ = renderer.slot_;
    renderers_.pop_back();
    renderer.list_ = nullptr;
}

Mat4 LocalToWorldMatrix(const Transform& transform) {
    Mat4 m = Mat4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    for (const Transform* p = transform.Parent(); p; p = p->Parent())
        m = Mat4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}

void CollectVisibleRenderers(World& world, std::vector<VisibleRenderer>& out) {
    out.clear();
    const RendererList* list = world.FindSystem<RendererList>();
    if (!list) return;
    for (const MeshRenderer* renderer : list->Renderers()) {
        const SceneObject& owner = renderer->Owner();
        // Destroyed at the end of this frame: it is already gone for the player.
        if (owner.IsDestroying()) continue;
        out.push_back(VisibleRenderer{LocalToWorldMatrix(owner.GetTransform()), renderer->shape,
                                      renderer->EffectiveColor(), renderer->EffectiveTexture(),
                                      renderer->sharedMaterial.get(), owner.Layer(), renderer});
    }
}

}  // namespace sb
