/*
 * Turns command line words into checked values in two stages. ReadCommandOptions only pairs flags
 * with text, judging names but not values. The Read functions then each parse one value and hold
 * its range. Refusals share one form: the comma expression sets the error, then yields nullopt.
 */
#include "platform/backend/shared/command_line.h"

#include <cstdlib>
#include <filesystem>

namespace sb {

std::optional<std::vector<CommandOption>> ReadCommandOptions(const std::vector<std::string>& args,
                                                             std::span<const char* const> known, std::string& error,
                                                             std::span<const char* const> switches) {
    std::vector<CommandOption> options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        // Words are read left to right, so an earlier mistake is reported before help is reached,
        // and a --help standing where a value is due is taken as that value.
        if (flag == "--help" || flag == "-h") {
            error.clear();
            return std::nullopt;
        }
        std::optional<std::string> given;
        // Only the first equals sign splits, so a value may contain more of them.
        if (const size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            given = flag.substr(equals + 1);  // --seconds=10
            flag.resize(equals);
        }
        bool isSwitch = false;
        for (const char* name : switches) isSwitch = isSwitch || flag == name;
        if (isSwitch) {
            if (given) return error = flag + " takes no value", std::nullopt;
            options.push_back({std::move(flag), {}});
            continue;
        }
        // Known first: a stray word is not an option missing its value.
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || flag == name;
        if (!isKnown) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        // The next word is taken whatever it looks like, so "--seconds -5" reaches the range
        // check. "--prefs=" counts as given, with an empty value.
        if (!given && i + 1 < args.size()) given = args[++i];
        if (!given) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        options.push_back({std::move(flag), std::move(*given)});
    }
    return options;
}

std::optional<long long> WholeNumber(const std::string& text) {
    // strtoll would skip a leading space and accept a plus sign, so both are turned away first.
    if (text.empty() || text[0] == '+' || text[0] == ' ') return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Parsing must stop at the very end: "12a" stops at the a. A number too large for long long
    // comes back clamped to its limit, which the callers' range checks refuse.
    if (*end != '\0') return std::nullopt;
    return value;
}

std::optional<int> ReadLevelOption(const std::string& value, std::string& error) {
    const auto n = WholeNumber(value);
    if (!n || *n < 1 || *n > 1000000) return error = "--level must be a whole number from 1", std::nullopt;
    return static_cast<int>(*n);
}

std::optional<double> ReadBotMissOption(const std::string& value, std::string& error) {
    char* end = nullptr;
    // For an empty value strtod is not called and end stays null, so the emptiness test below must
    // come before *end is read.
    const double share = value.empty() ? -1 : std::strtod(value.c_str(), &end);
    // Written as "0 <= share <= 1" so that NaN is refused too.
    if (value.empty() || *end != '\0' || !(share >= 0 && share <= 1))
        return error = "--bot-miss must be a number from 0 to 1, not '" + value + "'", std::nullopt;
    return share;
}

std::optional<std::string> ReadPrefsOption(const std::string& value, std::string& error) {
    std::error_code ec;
    const auto found = std::filesystem::status(value, ec);
    // A path that does not exist yet passes; only something present that is not a regular file is
    // refused.
    if (value.empty() || (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)))
        return error = "--prefs needs a preference file, and '" + value + "' is not one", std::nullopt;
    return value;
}

std::optional<double> ReadSecondsOption(const std::string& value, std::string& error) {
    char* end = nullptr;
    const double s = std::strtod(value.c_str(), &end);
    // Writing !(s > 0) refuses NaN as well, and the upper limit refuses infinity.
    if (value.empty() || *end != '\0' || !(s > 0) || s > 86400)
        return error = "--seconds must be a number of seconds above 0 (at most a day)", std::nullopt;
    return s;
}

std::optional<SurfaceSize> ReadSizeOption(const std::string& value, std::string& error) {
    // Split at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2", which
    // is no whole number.
    const size_t x = value.find('x');
    const auto width = x == std::string::npos ? std::nullopt : WholeNumber(value.substr(0, x));
    const auto height = x == std::string::npos ? std::nullopt : WholeNumber(value.substr(x + 1));
    const auto fits = [](const std::optional<long long>& n) { return n && *n >= 16 && *n <= 8192; };
    if (!fits(width) || !fits(height))
        return error = "--size must be WxH, each from 16 to 8192 pixels, not '" + value + "'", std::nullopt;
    return SurfaceSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::optional<std::string> ReadLevelsOption(const std::string& value, std::string& error) {
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (value.empty() || !std::filesystem::is_directory(value, ec))
        return error = "--levels needs a folder of level files, and '" + value + "' is not one", std::nullopt;
    return value;
}

}  // namespace sb
