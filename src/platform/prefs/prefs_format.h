#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/prefs_values.h"

namespace sb {

// The stored text is one JSON object:
//   {"version":1,"ints":{"level":3},"floats":{"volume":0.5},"texts":{"digest":"9e10..."}}
// Sections may be missing; anything else (other entries, other types, a key in two sections,
// integers outside 32 bits, non-finite floats) makes the whole text unusable.

/// Reads `text` into `values`. On failure returns false, leaves `values` empty and puts a
/// one-line reason (with the place it went wrong) in `error`. Safe on any bytes.
bool ParsePrefs(std::string_view text, PrefMap& values, std::string& error);

/// The stored text for `values`: readable JSON with sorted keys, ending in a newline.
/// Keys and texts must be valid UTF-8 (Preferences refuses anything else).
std::string SerialisePrefs(const PrefMap& values);

}  // namespace sb
