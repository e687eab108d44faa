/*
 * Logs a component's absent references, with reported_ as the memory of the keys already logged.
 * Have and the shorter Report both end in the longer Report, which records the key and writes the
 * line.
 */
#include "platform/scene/missing_references.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace sb {

bool MissingReferences::Have(bool present, const Component& owner, std::string_view field) {
    if (!present) Report(owner, field);
    return present;
}

void MissingReferences::Report(const Component& owner, std::string_view field) {
    // Tested here as well, so that a repeated report returns before the "no ..." text is built.
    if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
    Report(owner, field, "no " + std::string(field));
}

void MissingReferences::Report(const Component& owner, std::string_view key, std::string_view what) {
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.emplace_back(key);
    Log(owner.TypeName() + " on '" + owner.Owner().Name() + "': " + std::string(what));
}

}  // namespace sb
