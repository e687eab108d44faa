#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace sb {

/// The name an unusable store is kept under: `base.corrupt-YYYYMMDD-HHMMSS` in UTC, with `-N`
/// appended when `counter` is above zero (an earlier one from the same second exists).
std::string AsideName(std::string_view base, std::time_t when, int counter);

}  // namespace sb
