#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/backend/shared/tap_script.h"

namespace sb {

/// The most a taps file may hold: far more than any script of taps needs.
inline constexpr std::size_t kMostTapFileBytes = 1 << 20;

/// The taps script in the file at `path`, or nothing with `error` naming the file and what is
/// wrong. Only a regular file (or a link to one) of at most kMostTapFileBytes is read: a folder, a
/// device or a named pipe is refused without being opened, so none can hang or flood the runner.
std::optional<TapScript> ReadTapFile(const std::string& path, std::string& error);

}  // namespace sb
