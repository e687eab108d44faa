/*
 * Remembers the key of each complaint, so a second report under the same key is dropped without a
 * log line.
 */
#include "level/missing_reference.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

bool MissingReferences::Have(bool present, const sb::Component& component, std::string_view field) {
    if (present) return true;
    Report(component, field, "no " + std::string(field));
    return false;
}

void MissingReferences::Report(const sb::Component& component, std::string_view key, std::string_view what) {
    // Have passes the field name as the key, so both methods share one list and a matching key
    // silences either.
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.emplace_back(key);
    sb::Log(component.TypeName() + " on '" + component.Owner().Name() + "': " + std::string(what));
}
