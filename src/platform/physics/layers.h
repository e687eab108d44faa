#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace sb {

/// A set of physics layers, bit n for layer n.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    /// What a query sees when it names no layers: every layer but 2, which only an explicit mask reaches.
    static constexpr LayerMask DefaultQuery() { return {~(1u << 2)}; }
    static constexpr LayerMask None() { return {0u}; }
    /// The mask of one layer by number (0 to 31; others give an empty mask).
    static constexpr LayerMask Layer(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
    /// The mask of the named layers; an unknown name is logged and adds nothing.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);
};

/// The physics layers by name ("Default" is 0, "Ground", "Object", "Enemy" and the rest are given by
/// the content) and which pairs of layers touch each other (all do unless told otherwise). Process-wide.
class Layers {
public:
    static constexpr int kCount = 32;
    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    static void SetName(int layer, std::string_view name);
    /// Whether volumes of the two layers make contacts; the same both ways round.
    static bool Touch(int a, int b);
    static void SetTouch(int a, int b, bool touch);
    /// Every layer that touches `layer` (none for a layer outside 0 to 31).
    static LayerMask TouchMask(int layer);
    /// The name of a layer, or empty.
    static std::string_view LayerToName(int layer);
    /// Back to every pair touching, names kept.
    static void ResetTouches();
};

}  // namespace sb
