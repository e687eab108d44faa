#include "content/screens_prefab.h"

#include "content/screen_parts.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

void BuildScreens(sb::Scene& scene) {
    sb::SceneObject& root = scene.CreateObject("Canvas");
    sb::Canvas& canvas = root.AddComponent<sb::Canvas>();
    canvas.SetReferenceSize({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.5f);

    // Later screens draw over earlier ones: the result screens lie on top of everything.
    ScreenParts parts;
    parts.canvas = &root.GetTransform();
    BuildHomeScreen(scene, parts);
    BuildHudScreen(scene, parts);
    BuildResultScreens(scene, parts);
}
