/*
 * Checks how the desktop command line becomes an options object, and how that object turns back
 * into arguments for a run without a window. A failed parse gives no options and puts the reason
 * in `error`; a request for help also gives none but leaves `error` empty, which is how a caller
 * tells them apart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/backend/desktop/desktop_options.h"

namespace sb {
namespace {

TEST(DesktopOptions, ReadsEachOptionAndKeepsThePortraitWindowByDefault) {
    const auto taps = std::filesystem::temp_directory_path() / "stillblade_desktop_options_taps.txt";
    // The parser loads this file itself, so it has to exist beforehand. Its two lines, one plain
    // number and one `frame` entry, become the two taps counted below.
    std::ofstream(taps) << "0.5\nframe 90\n";
    std::string error;
    const auto plain = ParseDesktopOptions({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->size.width, 540);
    EXPECT_EQ(plain->size.height, 960);
    EXPECT_EQ(plain->scene, "road");
    EXPECT_FALSE(plain->taps || plain->level || plain->prefs || plain->seconds || plain->levels || plain->bot ||
                 plain->botMiss);

    // The value must be an existing folder or the option is refused, and the temporary folder is
    // sure to be there.
    const std::string levels = std::filesystem::temp_directory_path().string();
    // Values are given both as `--name value` and as `--name=value`, so one parse covers the two
    // forms.
    const auto all =
        ParseDesktopOptions({"--level", "3", "--taps=" + taps.string(), "--prefs", "p.json", "--size", "720x1280",
                             "--bot", "--seconds", "2.5", "--levels", levels, "--bot-miss", "0.25"},
                            error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->level, 3);
    ASSERT_TRUE(all->taps);
    EXPECT_EQ(all->taps->Taps().size(), 2u);
    EXPECT_EQ(all->prefs, "p.json");
    EXPECT_EQ(all->size.width, 720);
    EXPECT_EQ(all->size.height, 1280);
    // 2.5 and the 0.25 below are exact in binary, so comparing them with == is sound.
    EXPECT_EQ(all->seconds, 2.5);
    EXPECT_EQ(all->levels, levels);
    EXPECT_TRUE(all->bot);
    EXPECT_EQ(all->botMiss, 0.25);
    // The same run without a window: everything but the size.
    EXPECT_EQ(
        HeadlessArguments(*all),
        (std::vector<std::string>{"--scene", "road", "--level", "3", "--taps", taps.string(), "--prefs", "p.json",
                                  "--seconds", "2.500000", "--bot", "--bot-miss", "0.250000", "--levels", levels}));
    std::filesystem::remove(taps);
}

TEST(DesktopOptions, ABadCommandLineIsNamedAndHelpIsNoError) {
    // The size rows cover a missing part, a zero side, a side that is too large and a surplus
    // part. `--bot-miss` has two rules: its value must lie from 0 to 1, and it needs `--bot`
    // beside it.
    const struct {
        std::vector<std::string> args;
        const char* message;  // empty: help
    } cases[] = {
        {{"--help"}, ""},
        {{"--level", "2", "-h"}, ""},
        {{"--size", "540"}, "--size must be WxH"},
        {{"--size", "0x960"}, "--size must be WxH"},
        {{"--size", "540x99999"}, "--size must be WxH"},
        {{"--size", "540x960x2"}, "--size must be WxH"},
        {{"--level", "0"}, "--level must be a whole number from 1"},
        {{"--level"}, "--level needs a value"},
        {{"--taps", "/no/such/taps.txt"}, "/no/such/taps.txt"},
        {{"--prefs", "/"}, "--prefs needs a preference file"},
        {{"--seconds", "-1"}, "--seconds must be a number"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--bot", "--bot-miss", "2"}, "--bot-miss must be a number from 0 to 1"},
        {{"--bot-miss", "0.5"}, "give --bot too"},
        {{"--levels", "/no/such/levels"}, "--levels needs a folder of level files, and '/no/such/levels' is not one"},
    };
    for (const auto& c : cases) {
        // Stale text is put in first, so the help rows pass only if the parser clears the string
        // rather than leaving it alone.
        std::string error = "left from before";
        EXPECT_FALSE(ParseDesktopOptions(c.args, error)) << c.args.front();
        if (*c.message)
            EXPECT_NE(error.find(c.message), std::string::npos) << c.args.front() << " gave: " << error;
        else
            EXPECT_EQ(error, "") << c.args.front();
    }
}

}  // namespace
}  // namespace sb
