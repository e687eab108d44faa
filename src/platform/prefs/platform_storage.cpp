/*
 * Chooses the storage at compile time: web under Emscripten, desktop otherwise.
 */
#include "platform/prefs/storage.h"

namespace sb {

std::unique_ptr<PrefsStorage> MakePlatformStorage() {
#ifdef __EMSCRIPTEN__
    return MakeWebStorage();
#else
    return MakeDesktopStorage();
#endif
}

}  // namespace sb
