#pragma once

#include <string>
#include <variant>

namespace sb {

/// The optional argument of a named message, timed call or animation event.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace sb
