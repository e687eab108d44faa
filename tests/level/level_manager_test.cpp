#include <climits>
#include <string>
#include <vector>

#include "level/checkpoint.h"
#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/tween/tween_speed.h"
#include "services/audio_controller.h"

namespace {

using Entries = std::vector<int>;

// An empty store is an ordinary first launch, not an edited file to be mended: nothing is said.
TEST(LevelManager, FirstLaunchStoresLevelOneAndPlaysTheFirstEntry) {
    LevelScene scene;
    ASSERT_FALSE(sb::Prefs().HasKey(LevelManager::LevelKey));
    scene.Play(3);
    scene.Frames(2);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1);
    EXPECT_EQ(scene.ActiveEntries(), Entries{0});
    EXPECT_EQ(scene.manager->currentLevel.Get(), scene.levels[0]);
    EXPECT_EQ(LevelManager::Instance.Get(), scene.manager);
    for (const std::string& line : scene.log.Lines())
        EXPECT_EQ(line.find(LevelManager::LevelKey), std::string::npos) << line;
}

// The stored number picks an entry of the list, which repeats after its end; the enemy skin changes
// every three entries through exactly four skins, even when the list holds a fifth.
TEST(LevelManager, TheStoredLevelNumberPicksTheEntryAndItsSkin) {
    const struct {
        int stored, entry, skin;
    } cases[] = {{1, 0, 0},   {4, 3, 1},  {8, 7, 2},  {12, 11, 3},    {13, 12, 0},
                 {15, 14, 0}, {16, 0, 0}, {31, 0, 0}, {INT_MAX, 6, 2}};
    for (const auto& c : cases) {
        LevelScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, c.stored);
        scene.Play(15, [&] { scene.manager->enemyTextures.push_back(LevelScene::Skin("never worn")); });
        EXPECT_EQ(scene.ActiveEntries(), Entries{c.entry}) << "LevelKey " << c.stored;
        EXPECT_EQ(scene.manager->currentLevel.Get(), scene.levels[static_cast<size_t>(c.entry)])
            << "LevelKey " << c.stored;
        EXPECT_EQ(scene.enemy->mainTexture, scene.skins[static_cast<size_t>(c.skin)]) << "LevelKey " << c.stored;
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), c.stored) << "only a missing number is written";
    }
}

// A night level swaps the look; a day level leaves both lists as the scene has them.
TEST(LevelManager, NightSwapsTheDayAndNightObjectsAndDayLeavesThem) {
    const sb::Color day{0.9f, 0.8f, 0.5f, 1}, night{0.1f, 0.1f, 0.3f, 1};
    for (bool isNight : {false, true}) {
        LevelScene scene;
        std::vector<sb::SceneObject*> dayObjects, nightObjects;
        scene.Play(3, [&] {
            scene.levels[0]->isNightLevel = isNight;
            scene.manager->dayGroundColor = day;
            scene.manager->nightGroundColor = night;
            // Each list authored with one object on and one off.
            for (int i = 0; i < 2; ++i) {
                dayObjects.push_back(&scene.scene->CreateObject("sun " + std::to_string(i)));
                nightObjects.push_back(&scene.scene->CreateObject("moon " + std::to_string(i)));
                scene.manager->dayObjects.emplace_back(dayObjects.back());
                scene.manager->nightObjects.emplace_back(nightObjects.back());
            }
            dayObjects[1]->SetActive(false);
            nightObjects[0]->SetActive(false);
        });
        const auto active = [](const std::vector<sb::SceneObject*>& objects) {
            std::vector<bool> on;
            for (const sb::SceneObject* o : objects) on.push_back(o->ActiveSelf());
            return on;
        };
        if (isNight) {
            EXPECT_EQ(active(dayObjects), (std::vector<bool>{false, false}));
            EXPECT_EQ(active(nightObjects), (std::vector<bool>{true, true}));
            EXPECT_EQ(scene.ground->color, night);
        } else {
            EXPECT_EQ(active(dayObjects), (std::vector<bool>{true, false}));
            EXPECT_EQ(active(nightObjects), (std::vector<bool>{false, true}));
            EXPECT_EQ(scene.ground->color, day);
        }
    }
}

// Widened from whatever the camera is authored with.
TEST(LevelManager, ABossLevelWidensTheCameraBySevenDegrees) {
    const struct {
        bool boss;
        float authored, played;
    } cases[] = {{false, 60, 60}, {true, 60, 67}, {true, 50, 57}};
    for (const auto& c : cases) {
        LevelScene scene;
        scene.Play(3, [&] {
            scene.levels[0]->isBossLevel = c.boss;
            scene.camera->lens.fieldOfView = c.authored;
        });
        scene.Frames(2);  // the camera's own start leaves the lens alone
        EXPECT_FLOAT_EQ(scene.camera->lens.fieldOfView, c.played) << c.authored << (c.boss ? " boss" : "");
    }
}

TEST(LevelManager, OnlyTheCheckpointsActiveWhenChosenAreCollectedInHierarchyOrder) {
    LevelScene scene;
    std::vector<CheckPoint*> made;
    sb::Prefs().SetInt(LevelManager::LevelKey, 2);
    scene.Play(3, [&] {
        const auto add = [&](const char* name, sb::SceneObject& under) {
            sb::SceneObject& o = scene.scene->CreateObject(name, &under.GetTransform());
            made.push_back(&o.AddComponent<CheckPoint>());
            return &o;
        };
        sb::SceneObject& chosen = scene.levels[1]->Owner();
        add("first", chosen);
        add("switched off", chosen)->SetActive(false);
        sb::SceneObject* part = add("second", chosen);
        add("third, below the second", *part);
        sb::SceneObject& offPart = scene.scene->CreateObject("part switched off", &chosen.GetTransform());
        offPart.SetActive(false);
        add("under a part switched off", offPart);
        add("of another level", scene.levels[0]->Owner());
    });
    std::vector<CheckPoint*> collected;
    for (const auto& c : scene.levels[1]->checkPoints) collected.push_back(c.Get());
    EXPECT_EQ(collected, (std::vector<CheckPoint*>{made[0], made[2], made[3]}));
    EXPECT_TRUE(scene.levels[0]->checkPoints.empty());
}

// An enemy blade that slowed the tween layer, or a slow motion cut short, must not carry over into
// the next attempt.
TEST(LevelManager, TimeScaleAndTweenSpeedStartAtOneAndTheFrameRateAtSixty) {
    LevelScene scene;
    scene.world.Time().SetTimeScale(0.2f);
    sb::SetTweenSpeed(0.4f);
    scene.Play(3);
    EXPECT_EQ(scene.world.Time().TimeScale(), 1);
    EXPECT_EQ(sb::TweenSpeed(), 1);
    EXPECT_EQ(scene.world.Time().TargetFrameRate(), 60);
}

// The light is raised while the manager is created: relays enabled before it, and those of the level
// it activates, hear it; the scene's ordinary relays wake later and miss it.
TEST(LevelManager, TheLightIsRaisedOnceInsideCreationForTheRelaysEnabledThen) {
    for (bool isNight : {false, true}) {
        LevelScene scene;
        EarlyRelay* early = nullptr;
        Relay *late = nullptr, *inLevel = nullptr;
        scene.Play(3, [&] {
            scene.levels[0]->isNightLevel = isNight;
            early = &scene.scene->CreateObject("early light").AddComponent<EarlyRelay>();
            late = &scene.scene->CreateObject("late light").AddComponent<Relay>();
            inLevel = &scene.scene->CreateObject("level light", &scene.levels[0]->GetTransform()).AddComponent<Relay>();
        });
        EXPECT_EQ(early->heard, std::vector<bool>{isNight});
        EXPECT_EQ(inLevel->heard, std::vector<bool>{isNight});
        EXPECT_TRUE(late->heard.empty());
        scene.Frames(3);
        EXPECT_EQ(early->heard.size(), 1u) << "raised once per scene";
    }
}

TEST(LevelManager, TheFadeUncoversTheScreenOnTheFirstFrame) {
    LevelScene scene;
    std::vector<float> fades;
    ScreenCalls::Get().fadeOut = [&](float duration) { fades.push_back(duration); };
    scene.Play(3);
    EXPECT_TRUE(fades.empty());
    scene.Frames(2);
    EXPECT_EQ(fades, std::vector<float>{0.1f});
}

// The last level's completion muted the footsteps; the next level is heard underfoot again. With no
// audio controller in the run, none is made for this.
TEST(LevelManager, ANewLevelGivesTheFootstepsTheirVolumeBack) {
    {
        LevelScene scene;
        scene.Play(3);
        EXPECT_EQ(scene.world.FindObjectOfType<AudioController>(true), nullptr);
    }
    LevelScene next;
    sb::Scene& audioScene = next.world.CreateScene("audio");
    sb::SceneObject& audioObject = audioScene.CreateObject("Audio");
    AudioController& audio = audioObject.AddComponent<AudioController>();
    sb::AudioSource& footstep =
        audioScene.CreateObject("footstep", &audioObject.GetTransform()).AddComponent<sb::AudioSource>();
    footstep.SetVolume(0.7f);
    audio.footstep = footstep;
    audio.Mute();
    ASSERT_EQ(footstep.Volume(), 0);
    next.Play(3);
    EXPECT_FLOAT_EQ(footstep.Volume(), 0.7f);
}

// Broken content or an edited preference file is refused with a line that names it, and the rest of
// the scene still plays.
TEST(LevelManager, BrokenContentAndBadStoredNumbersAreRefusedWithAMessage) {
    {
        LevelScene scene;
        EarlyRelay* light = nullptr;
        scene.Play(0, [&] { light = &scene.scene->CreateObject("light").AddComponent<EarlyRelay>(); });
        scene.Frames(2);
        EXPECT_TRUE(scene.log.Contains("LevelManager on 'Levels': no levels")) << "no levels";
        EXPECT_FALSE(scene.manager->currentLevel);
        EXPECT_TRUE(light->heard.empty());
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1);
    }
    {
        LevelScene scene;
        const auto authored = LevelScene::Skin("authored");
        sb::Prefs().SetInt(LevelManager::LevelKey, 5);
        scene.Play(6, [&] {
            scene.enemy->mainTexture = authored;
            scene.manager->enemyTextures.resize(3);
        });
        EXPECT_TRUE(scene.log.Contains("enemyTextures holds 3 textures, 4 are needed")) << "three skins";
        EXPECT_EQ(scene.enemy->mainTexture, authored);
        EXPECT_EQ(scene.ActiveEntries(), Entries{4});
    }
    const struct {
        const char* stored;
        int number;
    } badNumbers[] = {{"0", 0}, {"-5", -5}, {"INT_MIN", INT_MIN}};
    for (const auto& bad : badNumbers) {
        LevelScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, bad.number);
        scene.Play(3);
        EXPECT_TRUE(scene.log.Contains("is below 1: playing level 1")) << bad.stored;
        EXPECT_EQ(scene.ActiveEntries(), Entries{0}) << bad.stored;
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1) << bad.stored;
    }
    {
        LevelScene scene;
        sb::Prefs().SetString(LevelManager::LevelKey, "three");
        scene.Play(3);
        EXPECT_TRUE(scene.log.Contains("stored LevelKey is not a whole number: playing level 1")) << "a text";
        EXPECT_EQ(scene.ActiveEntries(), Entries{0}) << "a text";
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1) << "a text";
    }
}

}  // namespace
