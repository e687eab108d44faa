#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sb {

/// Told of every voice a source starts: the name of the source's scene object and the clip's name.
/// One listener per process (the headless runner prints them); pass an empty function to remove it.
void SetSoundPlayedListener(std::function<void(std::string_view source, std::string_view clip)> listener);

/// Tells the listener and the capture, if any, that a voice started.
void ReportSoundPlayed(std::string_view source, std::string_view clip);

/// One started voice, as reported.
struct PlayedSound {
    std::string source;
    std::string clip;
    bool operator==(const PlayedSound&) const = default;
};

/// While alive, keeps every started voice in order (tests read it). The listener is told as well.
class SoundCapture {
public:
    SoundCapture();
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    const std::vector<PlayedSound>& Played() const { return played_; }
    /// How many started voices played `clip` on `source`.
    int Count(std::string_view source, std::string_view clip) const;

private:
    friend void ReportSoundPlayed(std::string_view source, std::string_view clip);
    std::vector<PlayedSound> played_;
    SoundCapture* previous_;
};

}  // namespace sb
