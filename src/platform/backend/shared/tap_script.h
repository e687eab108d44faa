#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"

namespace sb {

/// Scripted taps for headless runs. One tap a line: a real time in seconds ("1.5") or a frame
/// ("frame 90"), optionally followed by the screen position in pixels ("1.5 540 300"). Blank lines
/// and lines starting with '#' are skipped.
class TapScript {
public:
    struct Tap {
        uint64_t frame;  // the frame whose pointer sees the press (frames count from 1)
        std::optional<Vec2> position;
    };

    /// The script in `text`, or nothing with `error` naming the line and what is wrong with it.
    static std::optional<TapScript> Parse(std::string_view text, std::string_view source, std::string& error);
    /// One tap at each of these real times.
    static TapScript AtSeconds(const std::vector<double>& seconds);

    const std::vector<Tap>& Taps() const { return taps_; }

private:
    std::vector<Tap> taps_;  // in frame order
};

/// The frame on which a tap at `seconds` of real time lands, for frames of `frameSeconds`.
uint64_t FrameAtSeconds(double seconds, double frameSeconds);

}  // namespace sb
