#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/platform.h"

namespace sb {

/// One option of a program's command line and its value.
struct CommandOption {
    std::string flag;
    std::string value;
};

/// Splits `args` (the words after the program's name) into options, "--flag value" or
/// "--flag=value", each one of `known` and each taking a value, or a word of `switches`, which
/// takes none (its value is empty). Nothing with `error` empty when --help or -h is asked for;
/// nothing with `error` naming the word when an option is unknown, its value is missing, or a
/// switch is given one.
std::optional<std::vector<CommandOption>> ReadCommandOptions(const std::vector<std::string>& args,
                                                             std::span<const char* const> known, std::string& error,
                                                             std::span<const char* const> switches = {});

/// A whole number in decimal and nothing else (no sign of +, no spaces).
std::optional<long long> WholeNumber(const std::string& text);

// The readers of the values both programs take. Each gives nothing, with `error` saying what the
// option takes, for a value it refuses.

/// --level: the stored level number, from 1.
std::optional<int> ReadLevelOption(const std::string& value, std::string& error);
/// --prefs: a preference file. The store sets aside a file it cannot read, so a folder or a device
/// named by mistake is refused here and never moved.
std::optional<std::string> ReadPrefsOption(const std::string& value, std::string& error);
/// --seconds: above 0, at most a day.
std::optional<double> ReadSecondsOption(const std::string& value, std::string& error);
/// --bot-miss: the share of the bot's chances it lets go, from 0 to 1.
std::optional<double> ReadBotMissOption(const std::string& value, std::string& error);
/// --size: "540x960", each side from 16 to 8192 pixels.
std::optional<SurfaceSize> ReadSizeOption(const std::string& value, std::string& error);
/// --levels: a folder to read the level files from instead of the built-in ones.
std::optional<std::string> ReadLevelsOption(const std::string& value, std::string& error);

}  // namespace sb
