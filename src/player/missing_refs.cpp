/*
 * Remembers the field names already reported and looks a name up by its text, so repeated failures
 * of one field add a single log line.
 */
#include "player/missing_refs.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

void MissingRefs::Report(const sb::Component& owner, std::string_view field) {
    if (std::find(reported_.begin(), reported_.end(), field) != reported_.end()) return;
    reported_.push_back(field);
    sb::Log(std::string(type_) + " on '" + owner.Owner().Name() + "': no " + std::string(field));
}
