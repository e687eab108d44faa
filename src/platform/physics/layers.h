#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sb {

/// A set of physics layers, bit n for layer n.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Layer(int layer) { return {1u << layer}; }
    constexpr bool Contains(int layer) const { return (bits >> layer) & 1u; }
    /// The mask of the named layers; an unknown name is logged and adds nothing.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
};

/// The physics layers by name ("Default" is 0, "Ground", "Object", "Enemy" and the rest are given by
/// the content) and which pairs of layers touch each other (all do unless told otherwise). Process-wide.
class Layers {
public:
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static void SetName(int layer, std::string_view name);
    /// Whether volumes of the two layers make contacts; the same both ways round.
    static bool Touch(int a, int b);
    static void SetTouch(int a, int b, bool touch);
    /// Back to every pair touching, names kept.
    static void ResetTouches();
};

}  // namespace sb
