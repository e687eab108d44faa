#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"

namespace sb {

/// Scripted taps for headless runs. One tap a line: a real time in seconds ("1.5") or a frame
/// ("frame 90"), optionally followed by the screen position in pixels ("1.5 540 300"), or by
/// "press" and the name of an object whose button to tap ("2.5 press NextLevelButton"; the rest of
/// the line is the name). Blank lines and lines starting with '#' are skipped.
class TapScript {
public:
    struct Tap {
        uint64_t frame;  // the frame whose pointer sees the press (frames count from 1)
        std::optional<Vec2> position;
        /// Not empty for a press: the tap lands on the centre of the active button on the active
        /// object of this name, looked up on its frame.
        std::string button;
    };

    /// The script in `text`, or nothing with `error` naming the line and what is wrong with it.
    static std::optional<TapScript> Parse(std::string_view text, std::string_view source, std::string& error);
    /// One tap at each of these real times.
    static TapScript AtSeconds(const std::vector<double>& seconds);

    /// Adds a tap in frame order, after the taps already due on its frame.
    void Add(Tap tap);

    const std::vector<Tap>& Taps() const { return taps_; }

private:
    std::vector<Tap> taps_;  // in frame order
};

/// The frame on which a tap at `seconds` of real time lands, for frames of `frameSeconds`.
uint64_t FrameAtSeconds(double seconds, double frameSeconds);

/// A press given as "NAME@SECONDS" ("NextLevelButton@2.5") or "NAME@frameN" ("NextLevelButton@frame150"):
/// the name is everything before the last '@'. Nothing, with `error` saying what is wrong, for an
/// empty name or a time that is neither.
std::optional<TapScript::Tap> ParsePress(std::string_view text, std::string& error);

}  // namespace sb
