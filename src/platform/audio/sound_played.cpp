/*
 * Passes each started sound first to the innermost live SoundCapture, then to the process's
 * listener. Captures form a stack through previous_, so they must be destroyed in reverse order of
 * creation.
 */
#include "platform/audio/sound_played.h"

#include "platform/core/listener.h"

namespace sb {

namespace {
// A local static is built on first use, so reports do not depend on initialization order between
// source files.
Listener<std::string_view, std::string_view>& CurrentListener() {
    static Listener<std::string_view, std::string_view> listener;
    return listener;
}
SoundCapture* currentCapture = nullptr;
}  // namespace

void SetSoundPlayedListener(std::function<void(std::string_view source, std::string_view clip)> listener) {
    CurrentListener().Set(std::move(listener));
}

void ReportSoundPlayed(std::string_view source, std::string_view clip) {
    // The views are copied into strings because the capture may outlive the names they point to.
    if (currentCapture) currentCapture->played_.push_back(PlayedSound{std::string(source), std::string(clip)});
    CurrentListener().Tell(source, clip);
}

SoundCapture::SoundCapture() : previous_(currentCapture) { currentCapture = this; }

SoundCapture::~SoundCapture() { currentCapture = previous_; }

int SoundCapture::Count(std::string_view source, std::string_view clip) const {
    int count = 0;
    for (const PlayedSound& p : played_)
        if (p.source == source && p.clip == clip) ++count;
    return count;
}

}  // namespace sb
