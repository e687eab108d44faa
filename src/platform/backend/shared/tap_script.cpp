#include "platform/backend/shared/tap_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/backend/headless/runner.h"

namespace sb {

namespace {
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
    std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

uint64_t FrameAtSeconds(double seconds, double frameSeconds) {
    // Frame k ends at k frames of real time; a tap lands on the first frame that reaches it.
    const double frames = std::ceil(seconds / frameSeconds - 1e-6);
    return frames < 1 ? 1 : static_cast<uint64_t>(frames);
}

std::optional<TapScript> TapScript::Parse(std::string_view text, std::string_view source, std::string& error) {
    TapScript script;
    int lineNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;

        auto fail = [&](const std::string& why) {
            error = std::string(source) + ", line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        Tap tap{};
        size_t next = 1;
        if (words[0] == "frame") {
            if (words.size() < 2) return fail("'frame' needs a frame number");
            const auto n = Number(words[1]);
            if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e12)
                return fail(Quoted(words[1]) + " is not a frame number (1 or more)");
            tap.frame = static_cast<uint64_t>(*n);
            next = 2;
        } else {
            const auto seconds = Number(words[0]);
            if (!seconds || *seconds < 0 || *seconds > 1e9)
                return fail(Quoted(words[0]) + " is neither a time in seconds nor 'frame N'");
            tap.frame = FrameAtSeconds(*seconds, HeadlessRunner::kFrameSeconds);
        }
        if (words.size() == next + 2) {
            const auto x = Number(words[next]);
            const auto y = Number(words[next + 1]);
            if (!x || !y) return fail("the tap position must be two numbers of pixels");
            tap.position = Vec2{static_cast<float>(*x), static_cast<float>(*y)};
        } else if (words.size() != next) {
            return fail("expected a time or 'frame N', then optionally an x and a y position");
        }
        script.taps_.push_back(tap);
    }
    std::stable_sort(script.taps_.begin(), script.taps_.end(),
                     [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    return script;
}

TapScript TapScript::AtSeconds(const std::vector<double>& seconds) {
    TapScript script;
    for (double s : seconds) script.taps_.push_back(Tap{FrameAtSeconds(s, HeadlessRunner::kFrameSeconds), {}});
    std::stable_sort(script.taps_.begin(), script.taps_.end(),
                     [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    return script;
}

}  // namespace sb
