#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/vec.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

/// The few ways the screens put their elements down. Sizes and places are in the canvas's units
/// (a portrait 1080 x 1920); a place is the element's centre against its anchor in the parent.
namespace screen_widgets {

inline constexpr sb::Color kInk = sb::Color::FromRGBA8(22, 24, 38);
inline constexpr sb::Color kGold = sb::Color::FromRGBA8(255, 200, 60);
inline constexpr sb::Color kWhite = sb::Color::FromRGBA8(250, 250, 252);

struct Place {
    sb::Vec2 position;
    sb::Vec2 size;
    sb::Vec2 anchor{0.5f, 0.5f};
};

sb::UiRect& Element(sb::Scene& scene, sb::Transform& parent, std::string name, Place place);
/// Stretched over the whole of its parent.
sb::UiRect& Cover(sb::Scene& scene, sb::Transform& parent, std::string name);
/// A group over everything built under `rect`.
sb::CanvasGroup& Group(sb::UiRect& rect, float alpha, bool interactable);

/// A picture that lets taps through to what lies beneath.
sb::Image& Picture(sb::UiRect& rect, const sb::Sprite& sprite, sb::Color color = sb::Color::White());
/// A line of text. Text the game rewrites sits on a backing of its own (a pill, a panel).
sb::Label& Text(sb::Scene& scene, sb::Transform& parent, std::string name, Place place, std::string text,
                float fontSize, sb::Color color = kWhite);
/// A line of text over a soft ink shadow (a sibling drawn just before it, given in `shadow` when
/// asked for, for text that changes), so light letters read over a light sky.
sb::Label& ShadowedText(sb::Scene& scene, sb::Transform& parent, std::string name, Place place, std::string text,
                        float fontSize, sb::Color color = kWhite, sb::Label** shadow = nullptr);

}  // namespace screen_widgets
