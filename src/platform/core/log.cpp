/*
 * Sends each logged line to the innermost live capture, or else to standard error unless echo is
 * off and a listener is set, then tells the listener either way. Captures chain through one global
 * pointer, so they must end in reverse order of creation.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/listener.h"

namespace sb {

namespace {
LogCapture* activeCapture = nullptr;
bool echoToStderr = true;
Listener<std::string_view>& LogListener() {
    static Listener<std::string_view> listener;
    return listener;
}
}  // namespace

void Log(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
    } else if (echoToStderr || !LogListener()) {
        // The precision bounds the print, since a view need not end in a null character.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    LogListener().Tell(line);
}

void SetLogListener(std::function<void(std::string_view)> listener, bool echo) {
    LogListener().Set(std::move(listener));
    echoToStderr = echo;
}

LogCapture::LogCapture() : previous_(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = previous_; }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace sb
