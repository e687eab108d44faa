/*
 * Keeps one process-wide table of layer names and of which layers touch, and answers lookups from
 * it. Names resolve to numbers by a linear search, which FromNames uses to build masks. Setters
 * log and ignore layers out of range, while lookups quietly return -1, false or an empty result.
 */
#include "platform/physics/layers.h"

#include <string>

#include "platform/core/log.h"

namespace sb {

namespace {

struct LayerTable {
    std::string names[Layers::kCount];
    // Bit b of entry a says whether a touches b; the matrix is kept symmetric.
    uint32_t touches[Layers::kCount];

    LayerTable() {
        names[0] = "Default";
        for (uint32_t& t : touches) t = ~0u;
    }
};

LayerTable& Table() {
    // Built on first use, so other static initialisers can call in at any time.
    static LayerTable table;
    return table;
}

bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

LayerMask LayerMask::FromNames(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log("physics: no layer is named '" + std::string(name) + "'; the mask leaves it out");
            continue;
        }
        mask.bits |= 1u << layer;
    }
    return mask;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const LayerTable& table = Table();
    for (int i = 0; i < kCount; ++i)
        if (table.names[i] == name) return i;
    return -1;
}

// The view points into the table, so renaming the layer can invalidate it.
std::string_view Layers::LayerToName(int layer) {
    return Valid(layer) ? std::string_view(Table().names[layer]) : std::string_view();
}

void Layers::SetName(int layer, std::string_view name) {
    if (!Valid(layer)) {
        Log("physics: layer " + std::to_string(layer) + " is outside 0 to 31; its name '" + std::string(name) +
            "' is not kept");
        return;
    }
    LayerTable& table = Table();
    // One name names one layer: a name moved to another layer leaves its old one unnamed.
    for (std::string& other : table.names)
        if (!name.empty() && other == name) other.clear();
    table.names[layer] = std::string(name);
}

// The range checks come first because they guard both the array index and the shift.
bool Layers::Touch(int a, int b) { return Valid(a) && Valid(b) && ((Table().touches[a] >> b) & 1u); }

LayerMask Layers::TouchMask(int layer) { return {Valid(layer) ? Table().touches[layer] : 0u}; }

void Layers::SetTouch(int a, int b, bool touch) {
    if (!Valid(a) || !Valid(b)) {
        Log("physics: a layer pair (" + std::to_string(a) + ", " + std::to_string(b) + ") outside 0 to 31 is ignored");
        return;
    }
    LayerTable& table = Table();
    if (touch) {
        // Both rows change together, since Touch reads only the first layer's. SetTouch(3, 5,
        // false) clears bit 5 of row 3 and bit 3 of row 5.
        table.touches[a] |= 1u << b;
        table.touches[b] |= 1u << a;
    } else {
        table.touches[a] &= ~(1u << b);
        table.touches[b] &= ~(1u << a);
    }
}

void Layers::ResetTouches() {
    for (uint32_t& t : Table().touches) t = ~0u;
}

}  // namespace sb
