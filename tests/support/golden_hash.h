// A 64-bit FNV-1a hash of whatever a determinism test mixes into it: bytes of poses, text of lines.
// Its value is the same on every build, so a test may keep it as a constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct GoldenHash {
    uint64_t value = 14695981039346656037ull;

    void Mix(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void Mix(std::string_view text) { Mix(text.data(), text.size()); }
    template <class T>
    void MixValue(const T& v) {
        Mix(&v, sizeof v);
    }
};

/// "0x0123456789abcdef", as the constant is written in a test.
inline std::string HashText(uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}
