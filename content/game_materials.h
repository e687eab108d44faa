#pragma once

#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"

/// The materials that the level manager changes for every renderer at once: the ground's colour
/// (day or night) and the enemies' skin. Each scene makes its own pair.
struct GameMaterials {
    std::shared_ptr<sb::Material> ground;
    std::shared_ptr<sb::Material> enemy;
};

GameMaterials MakeGameMaterials();

/// The four enemy skins, small RGBA images made in code: each a coloured suit with its own stripe.
std::vector<std::shared_ptr<const sb::Texture>> MakeEnemyTextures();
