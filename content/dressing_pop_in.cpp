// The pop-ins' low-poly shapes, each a few boxes and spheres standing on the piece's origin.
#include "content/dressing_parts.h"

namespace {

using DressingParts::Part;
using DressingParts::Tinted;
using sb::PrimitiveShape;

constexpr sb::Color kLeaf = {0.3f, 0.62f, 0.26f, 1};
constexpr sb::Color kLeafLight = {0.42f, 0.72f, 0.3f, 1};
constexpr sb::Color kLeafDark = {0.22f, 0.5f, 0.22f, 1};
constexpr sb::Color kStone = {0.58f, 0.57f, 0.6f, 1};
constexpr sb::Color kStoneDark = {0.46f, 0.45f, 0.5f, 1};
constexpr sb::Color kBark = {0.45f, 0.3f, 0.18f, 1};
constexpr sb::Color kPine = {0.2f, 0.5f, 0.3f, 1};
constexpr sb::Color kPineLight = {0.28f, 0.6f, 0.34f, 1};
constexpr sb::Color kPetal = {0.95f, 0.42f, 0.6f, 1};
constexpr sb::Color kPetalOther = {0.98f, 0.8f, 0.3f, 1};
constexpr sb::Color kHeart = {1, 0.9f, 0.35f, 1};

struct Piece {
    const char* name;
    PrimitiveShape shape;
    sb::Vec3 at, euler, size;
    sb::Color color;
};

// Three leafy balls, the biggest in the middle.
constexpr Piece kBush[] = {
    {"Leaves", PrimitiveShape::Sphere, {0, 0.42f, 0}, {}, {1.2f, 0.95f, 1.1f}, kLeaf},
    {"Leaves", PrimitiveShape::Sphere, {0.52f, 0.32f, -0.15f}, {}, {0.8f, 0.7f, 0.8f}, kLeafLight},
    {"Leaves", PrimitiveShape::Sphere, {-0.5f, 0.28f, 0.1f}, {}, {0.8f, 0.62f, 0.75f}, kLeafDark},
};

// A boulder tipped on its side with a smaller stone leaning on it: flat faces catch the light
// each their own way.
constexpr Piece kRock[] = {
    {"Stone", PrimitiveShape::Box, {0, 0.28f, 0}, {10, 28, 14}, {1.0f, 0.72f, 0.82f}, kStone},
    {"Stone", PrimitiveShape::Box, {0.58f, 0.14f, -0.2f}, {-12, 52, -10}, {0.5f, 0.42f, 0.52f}, kStoneDark},
    {"Stone", PrimitiveShape::Box, {-0.5f, 0.08f, 0.15f}, {0, 15, 20}, {0.34f, 0.26f, 0.3f}, kStoneDark},
};

// A pine: a trunk and three tiers, each turned from the one below.
constexpr Piece kTree[] = {
    {"Trunk", PrimitiveShape::Box, {0, 0.55f, 0}, {}, {0.22f, 1.1f, 0.22f}, kBark},
    {"Tier", PrimitiveShape::Box, {0, 1.25f, 0}, {0, 45, 0}, {1.3f, 0.55f, 1.3f}, kPine},
    {"Tier", PrimitiveShape::Box, {0, 1.72f, 0}, {0, 20, 0}, {0.95f, 0.5f, 0.95f}, kPineLight},
    {"Tier", PrimitiveShape::Box, {0, 2.14f, 0}, {0, 45, 0}, {0.55f, 0.42f, 0.55f}, kPine},
};

// A clump of three flowers, their heads tipped toward the camera.
constexpr Piece kFlower[] = {
    {"Tuft", PrimitiveShape::Box, {0, 0.06f, 0}, {0, 30, 0}, {0.5f, 0.12f, 0.4f}, kLeaf},
    {"Stem", PrimitiveShape::Box, {0, 0.3f, 0}, {0, 0, 4}, {0.05f, 0.5f, 0.05f}, kLeafDark},
    {"Petals", PrimitiveShape::Box, {0, 0.56f, 0}, {-55, 0, 0}, {0.3f, 0.06f, 0.3f}, kPetal},
    {"Petals", PrimitiveShape::Box, {0, 0.56f, 0}, {-55, 45, 0}, {0.3f, 0.06f, 0.3f}, kPetal},
    {"Heart", PrimitiveShape::Box, {0, 0.575f, -0.03f}, {-55, 0, 0}, {0.12f, 0.06f, 0.12f}, kHeart},
    {"Stem", PrimitiveShape::Box, {0.22f, 0.22f, 0.08f}, {0, 0, -12}, {0.04f, 0.36f, 0.04f}, kLeafDark},
    {"Petals", PrimitiveShape::Box, {0.26f, 0.41f, 0.08f}, {-50, 20, 0}, {0.24f, 0.05f, 0.24f}, kPetalOther},
    {"Petals", PrimitiveShape::Box, {0.26f, 0.41f, 0.08f}, {-50, 65, 0}, {0.24f, 0.05f, 0.24f}, kPetalOther},
    {"Stem", PrimitiveShape::Box, {-0.2f, 0.18f, -0.05f}, {0, 0, 10}, {0.04f, 0.3f, 0.04f}, kLeafDark},
    {"Petals", PrimitiveShape::Box, {-0.23f, 0.34f, -0.05f}, {-60, 10, 0}, {0.22f, 0.05f, 0.22f}, kPetal},
    {"Petals", PrimitiveShape::Box, {-0.23f, 0.34f, -0.05f}, {-60, 55, 0}, {0.22f, 0.05f, 0.22f}, kPetal},
};

template <size_t N>
void Build(sb::SceneObject& piece, const Piece (&pieces)[N], sb::Color tint) {
    for (const Piece& p : pieces) Part(piece, p.name, p.shape, p.at, p.euler, p.size, Tinted(p.color, tint));
}

}  // namespace

namespace DressingParts {

void BuildPopInShape(sb::SceneObject& piece, DressingShape shape, sb::Color tint) {
    switch (shape) {
        case DressingShape::Rock: Build(piece, kRock, tint); break;
        case DressingShape::Tree: Build(piece, kTree, tint); break;
        case DressingShape::Flower: Build(piece, kFlower, tint); break;
        default: Build(piece, kBush, tint); break;  // the checker refuses a backdrop's shape here
    }
}

float PopInReach(DressingShape shape) {
    switch (shape) {
        case DressingShape::Rock: return 0.9f;
        case DressingShape::Tree: return 0.92f;
        case DressingShape::Flower: return 0.4f;
        default: return 0.95f;
    }
}

}  // namespace DressingParts
