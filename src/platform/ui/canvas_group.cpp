/*
 * Combines the canvas groups over a UI object into one state. GroupsOf recurses to the top of the
 * hierarchy and applies each object's groups on the way back down. ApplyGroups is a single step of
 * that, so a walk down a tree can carry the state along.
 */
#include "platform/ui/canvas_group.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_kind.h"

namespace sb {

void CanvasGroup::SetAlpha(float alpha) {
    // A stored NaN would spread through the multiplication to the opacity of everything below.
    if (std::isnan(alpha)) {
        Log("canvas group on " + Owner().Name() + ": opacity is not a number; kept at " + std::to_string(alpha_));
        return;
    }
    alpha_ = Clamp01(alpha);
}

GroupState ApplyGroups(GroupState inherited, const SceneObject& object) {
    const int count = object.ComponentCount();
    GroupState state = inherited;
    // A group that ignores its parents resets what came from above, whichever order the groups are in.
    const auto groupAt = [&object](int i) -> const CanvasGroup* {
        const Component& c = object.ComponentAt(i);
        return UiKindOf(c) & kUiGroup ? static_cast<const CanvasGroup*>(&c) : nullptr;
    };
    for (int i = 0; i < count; ++i) {
        const CanvasGroup* group = groupAt(i);
        if (group && group->Enabled() && group->ignoreParentGroups) state = GroupState{};
    }
    for (int i = 0; i < count; ++i) {
        const CanvasGroup* group = groupAt(i);
        if (!group || !group->Enabled()) continue;
        // Two groups at 0.5 give 0.25. The flags can only turn off here, so a group cannot switch
        // back on what one above it switched off.
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

GroupState GroupsOf(const SceneObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return ApplyGroups(parent ? GroupsOf(parent->Owner()) : GroupState{}, object);
}

}  // namespace sb
