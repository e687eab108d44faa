/*
 * Passes each screen change straight to one stored listener; setting another replaces it, and Tell
 * does nothing while none is set.
 */
#include "screens/screen_changes.h"

#include <utility>

namespace {
ScreenChanges::Listener& TheListener() {
    static ScreenChanges::Listener listener;
    return listener;
}
}  // namespace

void ScreenChanges::SetListener(Listener listener) { TheListener() = std::move(listener); }

void ScreenChanges::Tell(std::string_view screen, bool shown) {
    if (const auto listener = TheListener()) listener(screen, shown);  // a copy: it may replace itself
}
