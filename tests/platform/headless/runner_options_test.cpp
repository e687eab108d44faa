// The runner's command line as a new user tries it: what it refuses, with a message that names the
// option or the file, and what it plays.
#include "platform/backend/headless/runner_options.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include "support/case_name.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Files of every shape under the test run's own temp folder: @DIR@ in an argument stands for it.
class RunnerOptionsTest : public ::testing::Test {
protected:
    // Runs once for each suite that uses the fixture, so the suite derived below builds the folder
    // again. The files are shared by the cases of a suite, which therefore only read them.
    static void SetUpTestSuite() {
        // One folder per process: ctest runs each case as a process of its own, side by side.
        folder_ = fs::path(::testing::TempDir()) / ("stillblade-runner-options-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would break the set-up:
        // `create_symlink` throws and `mkfifo` fails when the name is already taken. Removing a
        // folder that isn't there is no error.
        fs::remove_all(folder_);
        // Makes both levels at once, and has to come before the writes, since opening a file for
        // output doesn't create its parent folder. The empty inner folder is a wrong answer for
        // `--taps` and `--prefs` and a right one for `--levels`.
        fs::create_directories(folder_ / "folder");
        // Two taps, one by time and one by frame with a position; the tests below count on there
        // being two.
        Write("taps.txt", "0.5\nframe 90 100 200\n");
        Write("bad.txt", "0.5\nsoon\n");
        Write("press-no-name.txt", "2 press\n");
        // Blank lines parse, so only the size decides.
        Write("one-mb.txt", std::string(1 << 20, '\n'));
        // 1 << 20 is 1048576, so this file holds 1048577 bytes, the size the refusal quotes.
        // Together with the file above it pins the limit to the byte.
        Write("over-one-mb.txt", std::string((1 << 20) + 1, '\n'));
        // The relative target is looked up from the link's own folder, so it finds the `taps.txt`
        // written beside it.
        fs::create_symlink("taps.txt", folder_ / "linked.txt");
        // Not every file system has them; the web build's under node makes a plain file instead.
        haveFifo_ = ::mkfifo((folder_ / "fifo").c_str(), 0600) == 0 && fs::is_fifo(folder_ / "fifo");
    }
    static void TearDownTestSuite() {
        // With an error code the removal doesn't throw, so a folder that can't be deleted doesn't
        // fail tests that passed.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Binary mode keeps each newline as one byte, which the size limits depend on. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement.
    static void Write(const char* name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // Puts the real folder in place of the first @DIR@ of each argument and leaves the others
    // alone: `--taps=@DIR@/taps.txt` keeps its option in front and its file name behind. The 5 is
    // the length of the marker.
    static std::vector<std::string> Args(std::vector<std::string> args) {
        for (std::string& arg : args)
            if (const size_t at = arg.find("@DIR@"); at != std::string::npos) arg.replace(at, 5, folder_.string());
        return args;
    }

    // Set only when a suite starts. The table of refused cases is built before that, which is why
    // its paths carry a marker and are filled in inside the test.
    static inline fs::path folder_;
    // Stays false unless the pipe was made and really is one; the case that needs it is then
    // skipped.
    static inline bool haveFifo_ = false;
};

// One command line that must be refused. The message is matched as a part of the error, so a row
// can quote just the words that matter to it.
struct Refused {
    const char* name;
    std::vector<std::string> args;
    std::string message;  // part of the error; @DIR@ stands for the test's folder
    // GoogleTest finds this by argument-dependent lookup and shows the case's name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class RefusedRunnerOptionsTest : public RunnerOptionsTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedRunnerOptionsTest, AreRefusedWithAMessageNamingThem) {
    // Skips before parsing, since without a pipe the file would be of another kind and the
    // expected message would not fit.
    for (const std::string& arg : GetParam().args)
        if (arg.find("fifo") != std::string::npos && !haveFifo_) GTEST_SKIP() << "no named pipes here";
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions(Args(GetParam().args), error));
    // The expected text may hold the marker too, so it goes through the same replacement, as a
    // list of one.
    const std::string message = Args({GetParam().message})[0];
    EXPECT_NE(error.find(message), std::string::npos) << "said: '" << error << "', not '" << message << "'";
}

// Each row breaks one rule, and options are given both as two words and with `=`, so both
// spellings are refused alike. Limits are tried from outside: 8 is under the 16 pixel minimum,
// 9000 over the 8192 maximum, and 1.5 and -0.1 lie on either side of the 0 to 1 range. For a
// missing file the quoted text stops at the colon, leaving the reason after it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRunnerOptionsTest,
    ::testing::Values(
        Refused{"TapsFolder", {"--taps", "@DIR@/folder"}, "the taps file '@DIR@/folder' is a folder"},
        Refused{"TapsDevice", {"--taps", "/dev/zero"}, "the taps file '/dev/zero' is a device"},
        Refused{"TapsFifo", {"--taps", "@DIR@/fifo"}, "the taps file '@DIR@/fifo' is a named pipe"},
        Refused{"TapsOverOneMegabyte",
                {"--taps", "@DIR@/over-one-mb.txt"},
                "the taps file '@DIR@/over-one-mb.txt' is 1048577 bytes, over the 1 MB"},
        Refused{"TapsMissing", {"--taps", "@DIR@/none.txt"}, "cannot read the taps file '@DIR@/none.txt': "},
        Refused{"TapsBadLine", {"--taps", "@DIR@/bad.txt"}, "@DIR@/bad.txt, line 2: 'soon'"},
        Refused{"UnknownWordLast", {"--seconds", "1", "play"}, "unknown option play"},
        Refused{"UnknownWordFirst", {"play", "--seconds", "1"}, "unknown option play"},
        Refused{"UnknownFlagLast", {"--fast"}, "unknown option --fast"},
        Refused{"UnknownFlagWithValue", {"--fast=1"}, "unknown option --fast"},
        Refused{"ValueMissing", {"--level", "2", "--seconds"}, "--seconds needs a value"},
        Refused{"LevelZero", {"--level", "0"}, "--level must be a whole number from 1"},
        Refused{"SeedNegative", {"--seed=-1"}, "--seed must be a whole number"},
        Refused{"SecondsZero", {"--seconds", "0"}, "--seconds must be a number of seconds above 0"},
        Refused{"PrefsFolder",
                {"--prefs", "@DIR@/folder"},
                "--prefs needs a preference file, and '@DIR@/folder' is not one"},
        Refused{"ShotWithoutFrame", {"--shot", "night.png"}, "--shot must be FRAME:FILE.png"},
        Refused{"ShotNegativeFrame", {"--shot", "-1:night.png"}, "--shot must be FRAME:FILE.png"},
        Refused{"ShotNotPng", {"--shot", "400:night.jpg"}, "not '400:night.jpg'"},
        Refused{"ShotNoFileName", {"--shot", "400:.png"}, "--shot must be FRAME:FILE.png"},
        Refused{"PressNoName", {"--press", "@2"}, "--press: the name of the button's object is missing"},
        Refused{"PressNoTime", {"--press=Next"}, "--press: expected NAME@SECONDS or NAME@frameN"},
        Refused{"PressBadFrame", {"--press", "Next@frame-3"}, "--press: 'frame-3' is not 'frame'"},
        Refused{"PressLineWithoutName",
                {"--taps", "@DIR@/press-no-name.txt"},
                "@DIR@/press-no-name.txt, line 1: 'press' needs the name"},
        Refused{"SizeOneSide", {"--size", "540"}, "--size must be WxH"},
        Refused{"SizeTooSmall", {"--size", "8x8"}, "each from 16 to 8192 pixels, not '8x8'"},
        Refused{"SizeTooLarge", {"--size=540x9000"}, "--size must be WxH"},
        Refused{"LevelsMissing",
                {"--levels", "@DIR@/none"},
                "--levels needs a folder of level files, and '@DIR@/none' is not one"},
        Refused{"LevelsAFile", {"--levels", "@DIR@/taps.txt"}, "--levels needs a folder of level files"},
        Refused{"BotGivenAValue", {"--bot=yes"}, "--bot takes no value"},
        Refused{"BotMissOverOne", {"--bot", "--bot-miss", "1.5"}, "--bot-miss must be a number from 0 to 1"},
        Refused{"BotMissNegative", {"--bot", "--bot-miss=-0.1"}, "not '-0.1'"},
        Refused{"BotMissNotANumber", {"--bot", "--bot-miss", "nan"}, "not 'nan'"},
        Refused{"BotMissTrailingWord", {"--bot", "--bot-miss", "0.5x"}, "not '0.5x'"},
        Refused{"BotMissWithoutBot", {"--bot-miss", "0.5"}, "give --bot too"}),
    CaseName());

TEST_F(RunnerOptionsTest, ATapsFileOfUpToOneMegabyteOrALinkToOneIsRead) {
    // The file of blank lines is exactly 1048576 bytes: it is accepted and gives a script with no
    // taps, which is not the same as no script.
    const struct {
        const char* file;
        size_t taps;
    } cases[] = {{"taps.txt", 2}, {"linked.txt", 2}, {"one-mb.txt", 0}};
    for (const auto& c : cases) {
        std::string error;
        const auto options =
            ParseRunnerOptions(Args({"--taps=@DIR@/" + std::string(c.file), "--seconds", "2.5"}), error);
        ASSERT_TRUE(options) << c.file << ": " << error;
        // Taps are optional within the options, so this stops the test before the next line reads
        // through an empty one.
        ASSERT_TRUE(options->taps) << c.file;
        EXPECT_EQ(options->taps->Taps().size(), c.taps) << c.file;
        EXPECT_EQ(options->seconds, 2.5);
    }
}

TEST_F(RunnerOptionsTest, ShotsKeepTheirOrderAndTheSizeDefaultsToAPhoneScreen) {
    std::string error;
    const auto plain = ParseRunnerOptions({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->shots.empty());
    EXPECT_EQ(plain->size.width, 540);
    EXPECT_EQ(plain->size.height, 960);

    // Frame 400 is given before frame 0, so sorting by frame would show. Frame 0 is valid for a
    // shot, while taps and presses start at frame 1.
    const auto options =
        ParseRunnerOptions({"--shot", "400:night.png", "--size=270x480", "--shot=0:dir/a:b.png"}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(options->shots.size(), 2u);
    EXPECT_EQ(options->shots[0].frame, 400u);
    EXPECT_EQ(options->shots[0].file, "night.png");
    EXPECT_EQ(options->shots[1].frame, 0u);
    EXPECT_EQ(options->shots[1].file, "dir/a:b.png");  // only the first colon ends the frame
    EXPECT_EQ(options->size.width, 270);
    EXPECT_EQ(options->size.height, 480);
}

TEST_F(RunnerOptionsTest, PressesKeepTheirOrderBesideTheTaps) {
    std::string error;
    // `Retry` on frame 200 stays ahead of `Next`, whose 1 second is frame 60: presses are kept as
    // typed, not ordered by frame. The taps file between them must not join that list.
    const auto options =
        ParseRunnerOptions(Args({"--press", "Retry@frame200", "--taps", "@DIR@/taps.txt", "--press=Next@1"}), error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(options->presses.size(), 2u);
    EXPECT_EQ(options->presses[0].button, "Retry");
    EXPECT_EQ(options->presses[0].frame, 200u);
    EXPECT_EQ(options->presses[1].button, "Next");
    EXPECT_EQ(options->presses[1].frame, 60u);
    ASSERT_TRUE(options->taps);
    EXPECT_EQ(options->taps->Taps().size(), 2u) << "the taps file keeps its own taps";
}

TEST_F(RunnerOptionsTest, ALevelsFolderIsKeptAndNoneMeansTheBuiltInLevels) {
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions({}, error)->levels);
    const auto options = ParseRunnerOptions(Args({"--levels=@DIR@/folder"}), error);
    ASSERT_TRUE(options) << error;
    // An optional equals a string only when it holds one, so this also checks that the folder was
    // set.
    EXPECT_EQ(options->levels, (folder_ / "folder").string());
}

// --bot takes no value, so the word after it is the next option's, wherever it stands.
TEST_F(RunnerOptionsTest, TheBotIsASwitchAndItsMissShareRunsFromNoneToAll) {
    // An unset miss share differs from 0: `--bot` alone leaves it empty, while `--bot-miss 0`
    // stores 0.0. Both ends of the range are accepted. In the fifth row the share comes before
    // `--bot`, so whether the two go together can't be decided until all the arguments are read.
    const struct {
        std::vector<std::string> args;
        bool bot;
        std::optional<double> miss;
    } cases[] = {
        {{}, false, std::nullopt},
        {{"--bot"}, true, std::nullopt},
        {{"--bot", "--seconds", "3"}, true, std::nullopt},
        {{"--seconds", "3", "--bot", "--bot-miss", "0"}, true, 0.0},
        {{"--bot-miss=1", "--bot"}, true, 1.0},
        {{"--bot", "--bot-miss", "0.25", "--seed", "9"}, true, 0.25},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto options = ParseRunnerOptions(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->bot, c.bot) << c.args.size();
        EXPECT_EQ(options->botMiss, c.miss) << c.args.size();
    }
}

TEST_F(RunnerOptionsTest, HelpIsNoError) {
    for (const char* help : {"--help", "-h"}) {
        // Starts with text in it, so the parser has to clear it. No options with an empty error is
        // how a caller tells a request for help from a refusal.
        std::string error = "before";
        EXPECT_FALSE(ParseRunnerOptions({"--seconds", "1", help}, error));
        EXPECT_EQ(error, "") << help;
    }
}

}  // namespace
}  // namespace sb
