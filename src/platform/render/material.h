#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/render/texture.h"

namespace sb {

/// A surface look, shared by every renderer that uses it: a change shows on all of them at once.
struct Material {
    std::string name;
    /// Multiplies the texture.
    Color color = Color::White();
    /// None draws the colour alone.
    std::shared_ptr<const Texture> mainTexture;
    /// Drawn in its colour alone, untouched by light and fog: what glows (the sun, the moon, stars).
    bool unlit = false;
};

}  // namespace sb
