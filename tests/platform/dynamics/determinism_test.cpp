// The same scene run twice gives the same poses bit for bit, step after step: nothing in the step may
// depend on where objects happen to lie in memory or on the order of a hash table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/dynamics/dynamics_trace.h"

namespace sb {
namespace {

TEST(Determinism, TheSameSceneRunTwiceMatchesAfterEveryFrame) {
    for (const Pacing& pacing : kPacings) {
        const std::vector<uint64_t> first = Trace(pacing);
        // Different memory for the second run: objects land at other addresses.
        std::vector<std::unique_ptr<char[]>> clutter;
        for (int i = 0; i < 200; ++i) clutter.push_back(std::make_unique<char[]>(16 + 24 * i));
        const std::vector<uint64_t> second = Trace(pacing);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_NE(first.front(), first.back()) << "the scene moved";
        for (size_t frame = 0; frame < first.size(); ++frame)
            ASSERT_EQ(first[frame], second[frame]) << pacing.name << ": the runs part at frame " << frame;
    }
}

}  // namespace
}  // namespace sb
