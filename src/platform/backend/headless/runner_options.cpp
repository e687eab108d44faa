#include "platform/backend/headless/runner_options.h"

#include <cstdlib>
#include <filesystem>

#include "platform/backend/shared/tap_file.h"

namespace sb {

const char* const kRunnerUsage =
    "usage: stillblade-headless [--scene NAME] [--level N] [--taps FILE] [--seed N] [--prefs FILE] [--seconds S]\n"
    "                           [--shot FRAME:FILE.png]... [--size WxH]\n"
    "  --scene NAME   the scene to play: road (default), demo\n"
    "  --level N      the stored level number to start with (1 or more)\n"
    "  --taps FILE    scripted taps, one a line: a real time in seconds, or 'frame N'\n"
    "  --seed N       seed of the random source (default 1)\n"
    "  --prefs FILE   start from, and save to, this preference file (default: in memory)\n"
    "  --seconds S    stop after S seconds of real time (default 10)\n"
    "  --shot FRAME:FILE.png\n"
    "                 draw frame FRAME offscreen and write it to FILE.png (repeatable; 0 is the scene as loaded)\n"
    "  --size WxH     the screen's size in pixels, and the screenshots' (default 540x960)\n";

namespace {

std::optional<long long> Integer(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

// Every option takes a value; --help and -h are read before these.
bool IsOption(const std::string& flag) {
    for (const char* known : {"--scene", "--level", "--taps", "--seed", "--prefs", "--seconds", "--shot", "--size"})
        if (flag == known) return true;
    return false;
}

// "400:night.png": a frame number, a colon, a file name ending in .png.
std::optional<FrameShot> Shot(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto frame = Integer(text.substr(0, colon));
    std::string file = text.substr(colon + 1);
    const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
    if (!frame || *frame < 0 || *frame > 100000000 || !png) return std::nullopt;
    return FrameShot{static_cast<uint64_t>(*frame), std::move(file)};
}

// "540x960", each side from 16 to 8192 pixels.
std::optional<SurfaceSize> Size(const std::string& text) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = Integer(text.substr(0, x));
    const auto height = Integer(text.substr(x + 1));
    if (!width || !height || *width < 16 || *height < 16 || *width > 8192 || *height > 8192) return std::nullopt;
    return SurfaceSize{static_cast<int>(*width), static_cast<int>(*height)};
}

}  // namespace

std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        if (flag == "--help" || flag == "-h") {
            error.clear();
            return std::nullopt;
        }
        std::optional<std::string> given;
        if (const size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            given = flag.substr(equals + 1);  // --seconds=10
            flag.resize(equals);
        }
        // Known first: a stray word is not an option missing its value.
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
        } else if (flag == "--seed") {
            const auto n = Integer(value);
            if (!n || *n < 0 || *n > 0xffffffffLL)
                return error = "--seed must be a whole number from 0 to 4294967295", std::nullopt;
            options.seed = static_cast<uint32_t>(*n);
        } else if (flag == "--prefs") {
            // The store sets aside a file it cannot read: a folder or a device named by mistake must
            // never be moved.
            std::error_code ec;
            const auto found = std::filesystem::status(value, ec);
            if (value.empty() || (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)))
                return error = "--prefs needs a preference file, and '" + value + "' is not one", std::nullopt;
            options.prefs = value;
        } else if (flag == "--seconds") {
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(s > 0) || s > 86400)
                return error = "--seconds must be a number of seconds above 0 (at most a day)", std::nullopt;
            options.seconds = s;
        } else if (flag == "--shot") {
            auto shot = Shot(value);
            if (!shot)
                return error = "--shot must be FRAME:FILE.png (a frame number from 0), not '" + value + "'",
                       std::nullopt;
            options.shots.push_back(std::move(*shot));
        } else if (flag == "--size") {
            const auto size = Size(value);
            if (!size)
                return error = "--size must be WxH, each from 16 to 8192 pixels, not '" + value + "'", std::nullopt;
            options.size = *size;
        } else {
            error = "unknown option " + flag;  // listed in IsOption but not read here
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace sb
