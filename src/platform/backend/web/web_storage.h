#pragma once

#include <memory>
#include <string>

#include "platform/prefs/storage.h"

namespace sb {

/// The browser's localStorage, all preferences under the one `key`.
std::unique_ptr<PrefsStorage> MakeWebStorage(std::string key = "stillblade.prefs");

}  // namespace sb
