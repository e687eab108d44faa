#include "platform/core/log.h"

#include <cstdio>

namespace sb {

namespace {
LogCapture* activeCapture = nullptr;
bool echoToStderr = true;
std::function<void(std::string_view)>& Listener() {
    static std::function<void(std::string_view)> listener;
    return listener;
}
}  // namespace

void Log(std::string_view line) {
    if (activeCapture) {
        activeCapture->lines_.emplace_back(line);
    } else if (echoToStderr || !Listener()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (auto& listener = Listener()) listener(line);
}

void SetLogListener(std::function<void(std::string_view)> listener, bool echo) {
    Listener() = std::move(listener);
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
