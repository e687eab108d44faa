#include "platform/backend/desktop/quiet_sound_libraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace sb {

namespace {

// ALSA's error printer, as libasound declares it; the game needs no ALSA header for one call.
using AlsaErrorPrinter = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorPrinter = int (*)(AlsaErrorPrinter printer);

void PrintNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietSoundLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);  // a player who set it keeps theirs
    // OpenAL Soft opens libasound itself later; the library stays loaded, with its printer set.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA here: nothing to quiet
    if (auto set = reinterpret_cast<SetAlsaErrorPrinter>(dlsym(alsa, "snd_lib_error_set_handler"))) set(PrintNothing);
}

}  // namespace sb
