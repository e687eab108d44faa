#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The desktop program as a player starts it: in a window on a virtual display (Xvfb), and on a
// machine with no display at all.
namespace {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopProgram : public ::testing::Test {
protected:
    // Named by the process too: builds tested side by side must not clear each other's folders.
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("stillblade_desktop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the program with `args` in a shell whose data folder is the test's own, so nothing of
    // the player's is read or written. `prefix` goes before the program (a virtual display, env -u DISPLAY).
    Ran Run(const std::string& prefix, const std::string& args, const std::string& environment = "") const {
        const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::string command = "XDG_DATA_HOME='" + (folder_ / "data").string() + "' ALSOFT_DRIVERS=null " +
                                    environment + " " + prefix + " '" + STILLBLADE_DESKTOP + "' " + args + " > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    // A window's GL and X libraries keep allocations until exit that a sanitizer build would call
    // leaks; they are not ours (the headless tests check our own), so only the windowed runs
    // leave leak checking out.
    static std::string Xvfb() {
        return "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" sh '" + std::string(ON_VIRTUAL_DISPLAY) +
               "' '" + XVFB + "'";
    }

    fs::path folder_;
};

// The JSON lines of a run, each parsed.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

bool HasFootstep(const std::vector<nlohmann::json>& lines) {
    for (const auto& line : lines)
        if (line.value("kind", "") == "sound" && line.value("source", "") == "footstep") return true;
    return false;
}

TEST_F(DesktopProgram, InAWindowItDrawsTakesScriptedTapsAndQuitsSavingItsProgress) {
    ASSERT_TRUE(fs::exists(XVFB)) << "Xvfb is missing (tools/test installs it)";
    std::ofstream(folder_ / "taps.txt") << "0.5\n";
    const fs::path probe = folder_ / "probe.json";
    const Ran first = Run(Xvfb(), "--level 2 --seconds 1.5 --taps '" + (folder_ / "taps.txt").string() + "'",
                          "STILLBLADE_FRAME_PROBE=20:'" + probe.string() + "'");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err.find("headless"), std::string::npos) << "it had a display: " << first.err;

    // The frame was drawn into the window at its portrait size: a picture, not one flat colour.
    const auto drawn = nlohmann::json::parse(ReadAll(probe), nullptr, false);
    ASSERT_TRUE(drawn.is_object()) << "no frame probe written";
    EXPECT_EQ(drawn["width"], 540);
    EXPECT_EQ(drawn["height"], 960);
    EXPECT_GT(drawn["unlikeCorner"].get<int>(), 540 * 960 / 10) << drawn.dump();

    // The scripted tap started the run (the player's steps are heard only once it runs), and the
    // run ended with its result line.
    const auto lines = Lines(first.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(HasFootstep(lines)) << first.out;
    EXPECT_EQ(lines.back()["kind"], "result");
    EXPECT_EQ(lines.back()["level"], 2);

    // The preference file sits in the data folder, and the next launch starts where this one left off.
    const auto prefs = nlohmann::json::parse(ReadAll(folder_ / "data/stillblade/prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << "no preference file in the data folder";
    EXPECT_EQ(prefs["ints"]["LevelKey"], 2);
    const Ran second = Run(Xvfb(), "--seconds 0.5");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto relaunched = Lines(second.out);
    ASSERT_FALSE(relaunched.empty());
    EXPECT_EQ(relaunched.back()["level"], 2);
    EXPECT_FALSE(HasFootstep(relaunched)) << "no tap, no run";
}

TEST_F(DesktopProgram, AClickOrTheSpaceBarStartsTheRunAndEscapeQuitsCleanly) {
    ASSERT_TRUE(fs::exists(XVFB) && fs::exists(XDOTOOL)) << "Xvfb or xdotool is missing (tools/test installs them)";
    const struct {
        const char* name;
        const char* gesture;  // xdotool's words, sent to the focused window
    } cases[] = {
        {"a left click", "mousemove --window \"$window\" 270 480 click 1"},
        {"the space bar", "key space"},
        {"nothing", "sleep 0"},
    };
    const std::string xdotool = std::string("'") + XDOTOOL + "'";
    for (const auto& c : cases) {
        // On the virtual display: start the program with no end of its own, find its window by
        // the title once it is shown, give it the gesture, and three seconds later (a loaded machine
        // draws slowly, and the clock's clamp then stretches the game's time) press Escape until
        // the program has gone (a key pressed before the window has the focus would be lost).
        const fs::path script = folder_ / "play.sh";
        std::ofstream(script)
            << "'" << STILLBLADE_DESKTOP << "' &\n"
            << "pid=$!\n"
            << "for i in $(seq 300); do\n"
            << "  window=$(" << xdotool << " search --onlyvisible --name '^Stillblade$' 2>/dev/null | head -n 1)\n"
            << "  [ -n \"$window\" ] && " << xdotool << " windowfocus --sync \"$window\" 2>/dev/null && break\n"
            << "  sleep 0.05\n"
            << "done\n"
            << "[ -n \"$window\" ] || { echo 'no window titled Stillblade' >&2; kill $pid; exit 9; }\n"
            << xdotool << " " << c.gesture << "\n"
            << "sleep 3\n"
            << "for i in $(seq 300); do\n"
            << "  kill -0 $pid 2>/dev/null || break\n"
            << "  " << xdotool << " windowfocus --sync \"$window\" key Escape 2>/dev/null\n"
            << "  sleep 0.1\n"
            << "done\n"
            << "wait $pid\n";
        fs::remove_all(folder_ / "data");
        const fs::path out = folder_ / "out.txt", err = folder_ / "err.txt";
        const std::string command = "XDG_DATA_HOME='" + (folder_ / "data").string() + "' ALSOFT_DRIVERS=null " +
                                    Xvfb() + " timeout 60 sh '" + script.string() + "' > '" + out.string() + "' 2> '" +
                                    err.string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name << ": " << ReadAll(err);
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name << ": " << ReadAll(err);
        const auto lines = Lines(ReadAll(out));
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(HasFootstep(lines), c.gesture != std::string("sleep 0")) << c.name << " and the run";
        EXPECT_EQ(lines.back()["kind"], "result") << c.name << ": quit without its result line";
        EXPECT_TRUE(fs::exists(folder_ / "data/stillblade/prefs.json")) << c.name;
    }
}

TEST_F(DesktopProgram, ItsSoundSaysInAtMostOneLineThatThereIsNoDevice) {
    ASSERT_TRUE(fs::exists(XVFB)) << "Xvfb is missing (tools/test installs it)";
    // The machine's own sound this time: on one without a sound card the libraries under OpenAL
    // would fill standard error before the game's one line.
    const Ran ran = Run("env -u ALSOFT_DRIVERS " + Xvfb(), "--seconds 0.5");
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    std::istringstream err(ran.err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    EXPECT_LE(lines.size(), 1u) << ran.err;
    if (!lines.empty()) {
        EXPECT_NE(lines[0].find("without sound"), std::string::npos) << ran.err;
    }
}

TEST_F(DesktopProgram, WithoutADisplayItSaysSoInOneLineAndPlaysHeadless) {
    const Ran ran =
        Run("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 1 --prefs '" + (folder_ / "p.json").string() + "'");
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    std::istringstream err(ran.err);
    int mentions = 0;
    for (std::string line; std::getline(err, line);) mentions += line.find("display") != std::string::npos;
    EXPECT_EQ(mentions, 1) << ran.err;
    EXPECT_NE(ran.err.find("playing headless instead"), std::string::npos) << ran.err;
    // The headless runner played the run: its own first tap at 0.5 s started it.
    const auto lines = Lines(ran.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(HasFootstep(lines));
    EXPECT_EQ(lines.back()["kind"], "result");
    EXPECT_EQ(lines.back()["real"], 1);
}

TEST_F(DesktopProgram, HelpListsItsOptionsAndABadOneIsRefused) {
    const Ran help = Run("", "--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--level", "--prefs", "--taps", "--size"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const Ran bad = Run("", "--size 12");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--size"), std::string::npos) << bad.err;
}

}  // namespace
