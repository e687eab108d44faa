// Road runs played as the runner plays them, from taps files, hashed and held against constants:
// the lines the runner prints and the pose of every part of the player's figure and of the camera
// after every frame. Two runs of one binary always agree, so only a constant catches a build whose
// float results drift from the others' (another optimiser, the sanitizers, the web build's compiler
// and libc). A change that moves anything in these runs changes them: take the new values from the
// failure message.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "level/game_run.h"
#include "platform/backend/shared/tap_file.h"
#include "platform/camera/camera.h"
#include "scenario/road_lines.h"
#include "support/golden_hash.h"

namespace {

void MixPoses(GoldenHash& hash, const sb::Transform& t) {
    hash.MixValue(t.Position());
    hash.MixValue(t.Rotation());
    for (const sb::Transform* child : t.Children()) MixPoses(hash, *child);
}

}  // namespace

TEST(GoldenHash, RoadRunsFromTapsFilesEndWithTheSameHashOnEveryBuild) {
    struct Run {
        int level;
        uint32_t seed;
        const char* taps;
        uint64_t golden;
    };
    const Run runs[] = {
        {1, 1, "level1.taps", 0x5fda4745ee14b26dull},
        {2, 7, "level2.taps", 0x9f429122c6897b22ull},
        {3, 42, "level3.taps", 0x6fdc56d8a166865eull},
    };
    std::string got;
    bool same = true;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.taps);
        std::string error;
        const auto taps =
            sb::ReadTapFile(std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/" + run.taps, error);
        ASSERT_TRUE(taps) << error;

        // As the runner starts: --seed and --level.
        ResetGameRun();
        sb::GlobalRandom().Seed(run.seed);
        sb::Prefs().SetInt(LevelManager::LevelKey, run.level);
        GoldenHash hash;
        int frames = 0;
        const std::string lines = RoadRunnerOutput(*taps, [&](sb::World&) {
            ++frames;
            ASSERT_TRUE(PlayerController::Instance);
            MixPoses(hash, PlayerController::Instance->GetTransform());
            ASSERT_NE(sb::Camera::Main(), nullptr);
            MixPoses(hash, sb::Camera::Main()->GetTransform());
        });
        ResetGameRun();
        hash.Mix(lines);
        EXPECT_GT(frames, 0);
        EXPECT_NE(lines.find("\"OnLevelPartComplete\""), std::string::npos) << "the run got somewhere";

        char line[96];
        std::snprintf(line, sizeof line, "        {%d, %u, \"%s\", %sull},\n", run.level, run.seed, run.taps,
                      HashText(hash.value).c_str());
        got += line;
        same = same && hash.value == run.golden;
    }
    EXPECT_TRUE(same) << "the hashes of this build, to paste into `runs` if the change was meant:\n" << got;
}
