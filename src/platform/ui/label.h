#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"

namespace sb {

/// Where a label's text sits in its rectangle.
enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A line of text ("x3", "+15", "LEVEL 4") drawn in its rectangle.
class Label : public ComponentOf<Label, Graphic> {
public:
    std::string text;
    /// Height of the text in canvas units.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace sb
