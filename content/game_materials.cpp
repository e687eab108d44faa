/*
 * Makes the two shared materials of a scene and the four enemy skins, all in code with no image
 * files. Each skin is filled pixel by pixel from a suit colour and a trim colour.
 */
#include "content/game_materials.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kSkinSize = 8;

struct Rgba {
    uint8_t r, g, b, a;
};

// A suit colour with a band of the trim colour across rows `bandFrom` to `bandTo`.
std::shared_ptr<const sb::Texture> Skin(std::string name, Rgba suit, Rgba trim, int bandFrom, int bandTo) {
    // Rows are written from y = 0 upwards, four bytes a pixel in the order r, g, b, a, so the
    // reserve of 8 * 8 * 4 = 256 bytes is exactly what the loops append.
    auto texture = std::make_shared<sb::Texture>();
    texture->name = std::move(name);
    texture->width = kSkinSize;
    texture->height = kSkinSize;
    texture->pixels.reserve(kSkinSize * kSkinSize * 4);
    for (int y = 0; y < kSkinSize; ++y) {
        for (int x = 0; x < kSkinSize; ++x) {
            // Both ends of the band belong to it: 3 to 4 gives two trim rows, 5 to 5 gives one.
            const Rgba c = (y >= bandFrom && y <= bandTo) ? trim : suit;
            texture->pixels.insert(texture->pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return texture;
}

}  // namespace

GameMaterials MakeGameMaterials() {
    // Each call makes new materials, so two scenes never change each other's.
    GameMaterials materials;
    materials.ground = std::make_shared<sb::Material>();
    materials.ground->name = "ground";
    materials.enemy = std::make_shared<sb::Material>();
    materials.enemy->name = "enemy";
    return materials;
}

std::vector<std::shared_ptr<const sb::Texture>> MakeEnemyTextures() {
    return {
        Skin("enemy_skin_red", {170, 40, 35, 255}, {30, 30, 30, 255}, 3, 4),
        Skin("enemy_skin_green", {60, 120, 50, 255}, {220, 200, 60, 255}, 5, 5),
        Skin("enemy_skin_purple", {100, 50, 140, 255}, {240, 240, 240, 255}, 1, 2),
        Skin("enemy_skin_black", {35, 35, 40, 255}, {200, 30, 30, 255}, 4, 6),
    };
}
