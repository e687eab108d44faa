#pragma once

#include "platform/scene/component.h"

namespace sb {

class SceneObject;

/// A group over a UI object and everything under it: its opacity multiplies into every element
/// below, and a group that is not interactable, or does not block raycasts, acts on them all.
/// A disabled group has no effect.
class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    /// Elements under a group that is not interactable take no presses or clicks; they still
    /// catch the pointer, so what lies beneath gets nothing either.
    bool interactable = true;
    /// When off, the elements under the group are not hit at all: the pointer passes through.
    bool blocksRaycasts = true;
    /// Starts afresh here: the groups above have no effect on this one's elements.
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha_; }
    /// Clamped to 0..1; a value that is no number is refused with a log line.
    void SetAlpha(float alpha);

private:
    float alpha_ = 1;
};

/// What the groups on an object and its ancestors make of it together.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// The combined groups of `object` and its ancestors.
GroupState GroupsOf(const SceneObject& object);
/// `inherited` (the parent's combined groups) with the groups on `object` itself applied.
GroupState ApplyGroups(GroupState inherited, const SceneObject& object);

}  // namespace sb
