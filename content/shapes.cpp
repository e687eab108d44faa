#include "content/shapes.h"

#include "platform/scene/transform.h"

sb::MeshRenderer& AddShape(sb::SceneObject& parent, sb::PrimitiveShape shape, sb::Vec3 localPosition, sb::Vec3 size,
                           sb::Color color, const std::shared_ptr<sb::Material>& material) {
    sb::SceneObject& mesh = MakeChild(*parent.GetScene(), parent.Name() + ".Mesh", &parent, localPosition);
    mesh.GetTransform().SetLocalScale(size);
    auto& renderer = mesh.AddComponent<sb::MeshRenderer>();
    renderer.shape = shape;
    renderer.sharedMaterial = material;
    // With a shared material the colour is the material's; otherwise the shape has its own.
    if (!material) renderer.SetColorOverride(color);
    return renderer;
}

sb::SceneObject& MakeChild(sb::Scene& scene, std::string name, sb::SceneObject* parent, sb::Vec3 localPosition,
                           sb::Vec3 localEuler) {
    // A part of a spawn template is a template too: the two kinds never share a hierarchy.
    const bool live = !parent || parent->IsLive();
    sb::SceneObject& object = live ? scene.CreateObject(std::move(name)) : scene.CreateTemplate(std::move(name));
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    object.GetTransform().SetLocalPosition(localPosition);
    object.GetTransform().SetLocalEulerAngles(localEuler);
    return object;
}
