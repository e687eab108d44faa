/*
 * Keeps one shared Preferences, held in memory until UsePrefs replaces it; a null storage means a
 * fresh memory store.
 */
#include "platform/prefs/prefs.h"

namespace sb {

Preferences& Prefs() {
    static Preferences prefs(MakeMemoryStorage());
    return prefs;
}

void UsePrefs(std::unique_ptr<PrefsStorage> storage) {
    Prefs() = Preferences(storage ? std::move(storage) : MakeMemoryStorage());
}

}  // namespace sb
