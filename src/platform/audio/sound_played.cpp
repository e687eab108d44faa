#include "platform/audio/sound_played.h"

#include <memory>

namespace sb {

namespace {
using Listener = std::function<void(std::string_view, std::string_view)>;
// Shared, so a listener that replaces or removes itself while it runs keeps its own captures alive
// until it returns.
std::shared_ptr<const Listener>& CurrentListener() {
    static std::shared_ptr<const Listener> listener;
    return listener;
}
SoundCapture* currentCapture = nullptr;
}  // namespace

void SetSoundPlayedListener(std::function<void(std::string_view source, std::string_view clip)> listener) {
    CurrentListener() = listener ? std::make_shared<const Listener>(std::move(listener)) : nullptr;
}

void ReportSoundPlayed(std::string_view source, std::string_view clip) {
    if (currentCapture) currentCapture->played_.push_back(PlayedSound{std::string(source), std::string(clip)});
    if (const std::shared_ptr<const Listener> listener = CurrentListener()) (*listener)(source, clip);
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
