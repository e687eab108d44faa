#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sb {

/// One stored value: a key holds exactly one of these kinds.
using PrefValue = std::variant<std::int32_t, float, std::string>;

/// All stored values by key (std::less<> so lookups take a string_view without a copy).
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace sb
