#include "platform/backend/desktop/desktop_options.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backend/shared/tap_file.h"

namespace sb {

const char* const kDesktopUsage =
    "usage: stillblade [--level N] [--prefs FILE] [--taps FILE] [--size WxH] [--scene NAME] [--seconds S]\n"
    "  --level N      the stored level number to start with (1 or more)\n"
    "  --prefs FILE   start from, and save to, this preference file (default: prefs.json in the data folder)\n"
    "  --taps FILE    a scripted run: taps one a line, a real time in seconds or 'frame N', beside the mouse\n"
    "  --size WxH     the window's size (default 540x960)\n"
    "  --scene NAME   the scene to play: road (default), demo\n"
    "  --seconds S    quit after S seconds (default: when the window is closed or Escape pressed)\n"
    "The mouse is the finger and the space bar a tap. Without a display the headless runner plays.\n";

namespace {

std::optional<long long> Integer(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || text[0] == '+' || text[0] == ' ') return std::nullopt;
    return value;
}

std::optional<SurfaceSize> Size(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = Integer(text.substr(0, x));
    const auto height = Integer(text.substr(x + 1));
    const auto fits = [](const std::optional<long long>& n) { return n && *n >= 16 && *n <= 8192; };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return SurfaceSize{static_cast<int>(*width), static_cast<int>(*height)};
}

bool IsOption(const std::string& flag) {
    for (const char* known : {"--scene", "--level", "--taps", "--prefs", "--size", "--seconds"})
        if (flag == known) return true;
    return false;
}

}  // namespace

std::optional<DesktopOptions> ParseDesktopOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        if (flag == "--help" || flag == "-h") {
            error.clear();
            return std::nullopt;
        }
        std::optional<std::string> given;
        if (const size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            given = flag.substr(equals + 1);
            flag.resize(equals);
        }
        if (!IsOption(flag)) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        if (!given && i + 1 < args.size()) given = args[++i];
        if (!given) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = *given;
        if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--level") {
            const auto n = Integer(value);
            if (!n || *n < 1 || *n > 1000000) return error = "--level must be a whole number from 1", std::nullopt;
            options.level = static_cast<int>(*n);
        } else if (flag == "--taps") {
            options.taps = ReadTapFile(value, error);
            if (!options.taps) return std::nullopt;
            options.tapsFile = value;
        } else if (flag == "--prefs") {
            // The store sets aside a file it cannot read: a folder named by mistake must never be moved.
            std::error_code ec;
            const auto found = std::filesystem::status(value, ec);
            if (value.empty() || (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)))
                return error = "--prefs needs a preference file, and '" + value + "' is not one", std::nullopt;
            options.prefs = value;
        } else if (flag == "--size") {
            const auto size = Size(value);
            if (!size) return error = "--size must be WIDTHxHEIGHT in pixels, each from 16 to 8192", std::nullopt;
            options.size = *size;
        } else {
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(s > 0) || s > 86400)
                return error = "--seconds must be a number of seconds above 0 (at most a day)", std::nullopt;
            options.seconds = s;
        }
    }
    return options;
}

std::vector<std::string> HeadlessArguments(const DesktopOptions& options) {
    std::vector<std::string> words{"--scene", options.scene};
    const auto add = [&](const char* flag, const std::string& value) {
        words.push_back(flag);
        words.push_back(value);
    };
    if (options.level) add("--level", std::to_string(*options.level));
    if (options.tapsFile) add("--taps", *options.tapsFile);
    if (options.prefs) add("--prefs", *options.prefs);
    if (options.seconds) add("--seconds", std::to_string(*options.seconds));
    return words;
}

}  // namespace sb
