/*
 * Feeds a table of STILLBLADE_FRAME_PROBE values to FrameProbe::FromEnvironment and checks the
 * frame, the file and whether anything was logged. Unset and empty values quietly give no probe,
 * while a malformed value gives no probe and a log line.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/desktop/frame_probe.h"
#include "platform/core/log.h"

namespace sb {
namespace {

TEST(FrameProbe, TheEnvironmentNamesAFrameAndAFileOrNothing) {
    // The first colon alone splits a value, so 7:a:b.json is frame 7 and file a:b.json. Frame 0 is
    // refused, which leaves 0 free to mean "no probe" in this table.
    const struct {
        const char* value;  // null: unset
        uint64_t frame;     // 0: no probe
        const char* file;
        bool logged;
    } cases[] = {
        {nullptr, 0, "", false},
        {"", 0, "", false},
        {"30:/tmp/probe.json", 30, "/tmp/probe.json", false},
        {"7:a:b.json", 7, "a:b.json", false},
        {"30", 0, "", true},
        {"30:", 0, "", true},
        {"0:probe.json", 0, "", true},
        {"x:probe.json", 0, "", true},
        {"3x:probe.json", 0, "", true},
    };
    for (const auto& c : cases) {
        if (c.value)
            setenv("STILLBLADE_FRAME_PROBE", c.value, 1);
        else
            unsetenv("STILLBLADE_FRAME_PROBE");
        LogCapture log;
        const auto probe = FrameProbe::FromEnvironment();
        const char* shown = c.value ? c.value : "(unset)";
        EXPECT_EQ(probe.has_value(), c.frame != 0) << shown;
        if (probe) {
            EXPECT_EQ(probe->frame, c.frame) << shown;
            EXPECT_EQ(probe->file, c.file) << shown;
        }
        EXPECT_EQ(!log.Lines().empty(), c.logged) << shown;
    }
    unsetenv("STILLBLADE_FRAME_PROBE");
}

}  // namespace
}  // namespace sb
