#pragma once

#include <string>
#include <string_view>

namespace sb {

/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// A copy of `text` with every byte that is not part of well-formed UTF-8 replaced by '?'.
/// Log lines go through this: the headless runner re-emits them inside JSON.
std::string ToValidUtf8(std::string_view text);

}  // namespace sb
