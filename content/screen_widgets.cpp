/*
 * Creates UI objects under a given parent and hands back the component just added, for the caller
 * to adjust. Element and Cover make the rectangle; Group and Picture add to the object of a
 * rectangle that already exists, while Text makes its own through Element. ShadowedText is two
 * Text calls.
 */
#include "content/screen_widgets.h"

#include <utility>

#include "platform/scene/scene_object.h"

namespace screen_widgets {

// Both anchors sit on the same point, so the element keeps `place.size` whatever the size of its
// parent.
sb::UiRect& Element(sb::Scene& scene, sb::Transform& parent, std::string name, Place place) {
    sb::UiRect& rect = scene.CreateObject(std::move(name), &parent).AddComponent<sb::UiRect>();
    rect.SetAnchorMin(place.anchor);
    rect.SetAnchorMax(place.anchor);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
    return rect;
}

// The anchors lie on opposite corners and the size delta is zero, so the rectangle follows its
// parent's size.
sb::UiRect& Cover(sb::Scene& scene, sb::Transform& parent, std::string name) {
    sb::UiRect& rect = scene.CreateObject(std::move(name), &parent).AddComponent<sb::UiRect>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

sb::CanvasGroup& Group(sb::UiRect& rect, float alpha, bool interactable) {
    sb::CanvasGroup& group = rect.Owner().AddComponent<sb::CanvasGroup>();
    group.SetAlpha(alpha);
    group.interactable = interactable;
    return group;
}

sb::Image& Picture(sb::UiRect& rect, const sb::Sprite& sprite, sb::Color color) {
    sb::Image& image = rect.Owner().AddComponent<sb::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

sb::Label& Text(sb::Scene& scene, sb::Transform& parent, std::string name, Place place, std::string text,
                float fontSize, sb::Color color) {
    sb::Label& label = Element(scene, parent, std::move(name), place).Owner().AddComponent<sb::Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// The shadow is offset by 7% of the font size: at size 100 it lies 7 units right and 7 down. The
// two labels hold separate copies of the text, so a caller that changes one must change the other
// through `shadow`.
sb::Label& ShadowedText(sb::Scene& scene, sb::Transform& parent, std::string name, Place place, std::string text,
                        float fontSize, sb::Color color, sb::Label** shadow) {
    const float drop = fontSize * 0.07f;
    Place under = place;
    under.position = place.position + sb::Vec2{drop, -drop};
    sb::Label& behind =
        Text(scene, parent, name + "Shadow", under, text, fontSize, sb::Color{kInk.r, kInk.g, kInk.b, 0.7f});
    if (shadow) *shadow = &behind;
    return Text(scene, parent, std::move(name), place, std::move(text), fontSize, color);
}

}  // namespace screen_widgets
