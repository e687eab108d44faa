// The dynamics scene's trace under each pacing, hashed and held against a constant: two runs of
// one binary always agree, so only a constant catches a build whose float results drift from the
// others' (another optimiser, the sanitizers, the web build's compiler and libc). A change to the
// physics that moves anything changes these: take the new values from the failure message.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dynamics/dynamics_trace.h"

namespace sb {
namespace {

TEST(GoldenHash, TheDynamicsSceneEndsWithTheSameHashOnEveryBuild) {
    // In the order of kPacings.
    const uint64_t golden[] = {
        0x6fea271a0a0ee026ull,  // 60 frames a second
        0x8d9ced06b05e6807ull,  // 30 frames a second
        0x63bdda1d8d92118full,  // uneven frames
        0x2f4f280260c75f09ull,  // slow motion
    };
    static_assert(std::size(golden) == std::size(kPacings));
    std::string got;
    bool same = true;
    for (size_t i = 0; i < std::size(kPacings); ++i) {
        GoldenHash hash;
        for (uint64_t frame : Trace(kPacings[i])) hash.MixValue(frame);
        got += "        " + HashText(hash.value) + "ull,  // " + kPacings[i].name + "\n";
        same = same && hash.value == golden[i];
    }
    EXPECT_TRUE(same) << "the hashes of this build, to paste into `golden` if the change was meant:\n" << got;
}

}  // namespace
}  // namespace sb
