/*
 * Turns text, lists of times and single NAME@TIME arguments into taps that carry a frame number.
 * Parse splits the text into lines, reads the time or frame first, then an optional position or
 * button name; ParsePress reads the same two kinds of time through the same helpers. Real seconds
 * become frames by way of FrameAtSeconds. The list is kept sorted by frame, because whoever plays
 * it walks it once from the front.
 */
#include "platform/backend/shared/tap_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/backend/headless/runner.h"

namespace sb {

namespace {
// The words are views into the line, not copies: Parse takes a word's offset in its line from
// their pointers.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view word) {
    std::string text = "'";
    text += word;
    text += '\'';
    return text;
}

std::optional<double> Number(std::string_view word) {
    // strtod takes "" for 0 and skips leading spaces: "Next@" or "Next@ 2" is no time.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word[0]))) return std::nullopt;
    std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be consumed, so "1.5s" is refused, and so are "inf" and "nan", which
    // strtod would accept.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A frame number as a script gives it: whole, from 1.
std::optional<uint64_t> FrameNumber(std::string_view word) {
    const auto n = Number(word);
    // The upper bound keeps the value where a double holds whole numbers exactly and the cast to
    // uint64_t cannot overflow. "1e3" passes as frame 1000, while "1.5" and "0" do not.
    if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e12) return std::nullopt;
    return static_cast<uint64_t>(*n);
}

// The frame a time in real seconds lands on.
std::optional<uint64_t> FrameOfSeconds(std::string_view word) {
    const auto seconds = Number(word);
    if (!seconds || *seconds < 0 || *seconds > 1e9) return std::nullopt;
    return FrameAtSeconds(*seconds, HeadlessRunner::kFrameSeconds);
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool EarlierFrame(const TapScript::Tap& a, const TapScript::Tap& b) { return a.frame < b.frame; }
}  // namespace

// With frames of 0.02 s, a tap at 0.05 s is 2.5 frames in and lands on frame 3. The small amount
// taken off before rounding up keeps a quotient like 75.0000000001 on frame 75 instead of 76.
uint64_t FrameAtSeconds(double seconds, double frameSeconds) {
    // Frame k ends at k frames of real time; a tap lands on the first frame that reaches it.
    const double frames = std::ceil(seconds / frameSeconds - 1e-6);
    // Time 0 rounds to 0, but frames count from 1, so it lands on the first.
    return frames < 1 ? 1 : static_cast<uint64_t>(frames);
}

std::optional<TapScript> TapScript::Parse(std::string_view text, std::string_view source, std::string& error) {
    TapScript script;
    int lineNumber = 0;
    size_t at = 0;
    // The equals sign lets an empty text, or the end after a final newline, count as one more
    // empty line, which is skipped. After the last line, at is one past the size and the loop
    // ends.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;

        // Returning its result ends the parse, so one bad line gives no script at all, not a
        // shortened one.
        auto fail = [&](const std::string& why) {
            error = std::string(source) + ", line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        Tap tap{};
        // Index of the first word after the time: 1 for "1.5", 2 for "frame 90".
        size_t next = 1;
        if (words[0] == "frame") {
            if (words.size() < 2) return fail("'frame' needs a frame number");
            const auto frame = FrameNumber(words[1]);
            if (!frame) return fail(Quoted(words[1]) + " is not a frame number (1 or more)");
            tap.frame = *frame;
            next = 2;
        } else {
            const auto frame = FrameOfSeconds(words[0]);
            if (!frame) return fail(Quoted(words[0]) + " is neither a time in seconds nor 'frame N'");
            tap.frame = *frame;
        }
        if (words.size() > next && words[next] == "press") {
            // The rest of the line names the object, spaces and all.
            const size_t nameAt = static_cast<size_t>(words[next].data() - line.data()) + words[next].size();
            // In "2.5 press Next Level" the word "press" starts at 4 and is 5 long, so the name is
            // cut from offset 9 and trimmed to "Next Level". Cutting from the line, not joining
            // words, keeps the inner spaces as written.
            tap.button = std::string(Trimmed(line.substr(nameAt)));
            if (tap.button.empty()) return fail("'press' needs the name of the button's object");
        } else if (words.size() == next + 2) {
            const auto x = Number(words[next]);
            const auto y = Number(words[next + 1]);
            if (!x || !y) return fail("the tap position must be two numbers of pixels");
            tap.position = Vec2{static_cast<float>(*x), static_cast<float>(*y)};
        } else if (words.size() != next) {
            // A single leftover word ends here too: "1.5 540" has an x but no y.
            return fail("expected a time or 'frame N', then optionally an x and a y position or 'press NAME'");
        }
        script.taps_.push_back(tap);
    }
    // Lines may come in any order. The stable sort keeps taps of the same frame in the order they
    // were written.
    std::stable_sort(script.taps_.begin(), script.taps_.end(), EarlierFrame);
    return script;
}

TapScript TapScript::AtSeconds(const std::vector<double>& seconds) {
    TapScript script;
    for (double s : seconds) script.taps_.push_back(Tap{FrameAtSeconds(s, HeadlessRunner::kFrameSeconds), {}, {}});
    std::stable_sort(script.taps_.begin(), script.taps_.end(), EarlierFrame);
    return script;
}

void TapScript::Add(Tap tap) {
    // The search reads the tap before insert moves from it: std::move is only a cast, so the order
    // in which the arguments are evaluated does not matter.
    taps_.insert(std::upper_bound(taps_.begin(), taps_.end(), tap, EarlierFrame), std::move(tap));
}

std::optional<TapScript::Tap> ParsePress(std::string_view text, std::string& error) {
    // Searching from the end lets a name hold an '@' itself: "a@b@2" is the name "a@b" at 2
    // seconds.
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        error = "expected NAME@SECONDS or NAME@frameN, not " + Quoted(text);
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, at), when = text.substr(at + 1);
    if (Blank(name)) {
        error = "the name of the button's object is missing before the '@' in " + Quoted(text);
        return std::nullopt;
    }
    const bool byFrame = when.substr(0, 5) == "frame";
    // A bare "frame" leaves an empty number, which Number refuses.
    const auto frame = byFrame ? FrameNumber(when.substr(5)) : FrameOfSeconds(when);
    if (!frame) {
        error = Quoted(when) +
                (byFrame ? " is not 'frame' followed by a frame number (1 or more)"
                         : " is neither a time in seconds nor 'frameN'") +
                ", in " + Quoted(text);
        return std::nullopt;
    }
    return TapScript::Tap{*frame, {}, std::string(name)};
}

}  // namespace sb
