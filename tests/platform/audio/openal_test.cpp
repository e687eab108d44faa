// The OpenAL device, on OpenAL Soft's null and wave drivers; a machine without sound falls back to
// the null device. In the web build under node there is no Web Audio, so opening fails and the tests
// that need a device skip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_device.h"
#include "platform/audio/openal_device.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace sb;

namespace {

// OpenAL Soft reads its drivers and settings once per process, when it is first used. ctest runs
// each test in a process of its own; a run of the whole program skips the tests that need another.
bool UseOpenAlSettings(const std::string& drivers, const std::string& config = {}) {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's OpenAL has no drivers or settings to choose
#endif
    static std::string first;
    const std::string wanted = drivers + "|" + config;
    if (first.empty()) first = wanted;
    if (first != wanted) return false;
    setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
    if (config.empty())
        unsetenv("ALSOFT_CONF");
    else
        setenv("ALSOFT_CONF", config.c_str(), 1);
    return true;
}

#define SKIP_UNLESS_SETTINGS(...)                                                                      \
    if (!UseOpenAlSettings(__VA_ARGS__))                                                               \
    GTEST_SKIP() << "OpenAL was set up differently earlier in this process; run this test on its own " \
                    "(ctest does)"

std::shared_ptr<const AudioClip> Tone(int rate, double seconds) {
    std::vector<float> samples(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * static_cast<float>(std::sin(i * 0.06));
    return AudioClip::FromFloats("tone", rate, 1, samples);
}

// The samples of a float or 16-bit WAV file, all channels, or empty when it cannot be read.
std::vector<float> WavSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    std::vector<float> samples;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return samples;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        const char* body = bytes.data() + at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            uint16_t b = 0;
            std::memcpy(&b, body + 14, 2);
            bits = b;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8);
            for (size_t i = 0; bits == 32 && i + 4 <= n; i += 4) {
                float f;
                std::memcpy(&f, body + i, 4);
                samples.push_back(f);
            }
            for (size_t i = 0; bits == 16 && i + 2 <= n; i += 2) {
                int16_t s;
                std::memcpy(&s, body + i, 2);
                samples.push_back(s / 32768.0f);
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

}  // namespace

TEST(OpenAlDeviceTest, TheNullDriverOpensTakesQueuedBlocksAndCloses) {
    SKIP_UNLESS_SETTINGS("null");
    auto device = OpenAlAudioDevice::Open();
#ifdef __EMSCRIPTEN__
    if (!device) GTEST_SKIP() << "no Web Audio under node";
#endif
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->SampleRate(), 0);

    // An idle device wants its whole queue, about 100 ms, and takes all of it.
    const size_t wanted = device->FramesWanted(0);
    EXPECT_NEAR(static_cast<double>(wanted) / device->SampleRate(),
                OpenAlAudioDevice::kBufferCount * OpenAlAudioDevice::kBufferSeconds, 0.001);
    const std::vector<float> silence(2 * wanted, 0.0f);
    device->Write(silence.data(), wanted);
    EXPECT_EQ(device->QueuedBuffers(), OpenAlAudioDevice::kBufferCount);
    EXPECT_LE(device->FramesWanted(0), wanted);

    // Frames of a world stream through it; closing with sound queued is fine.
    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    mixer.SetDevice(std::move(device));
    AudioSource& source = world.CreateScene("sound").CreateObject("throwBlade").AddComponent<AudioSource>();
    source.PlayOneShot(Tone(mixer.Device().SampleRate(), 0.5));
    for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60);
    EXPECT_EQ(mixer.Device().Name(), "openal");
}

TEST(OpenAlDeviceTest, AnOutputOpenedBeforeTheOldOneClosesKeepsPlaying) {
    SKIP_UNLESS_SETTINGS("null");
    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    std::unique_ptr<AudioDevice> first = OpenAudioOutput();
#ifdef __EMSCRIPTEN__
    if (first->Name() != "openal") GTEST_SKIP() << "no Web Audio under node";
#endif
    ASSERT_EQ(first->Name(), "openal");
    mixer.SetDevice(std::move(first));
    for (int i = 0; i < 3; ++i) world.Tick(1.0f / 60);

    // A new output is open before the mixer lets the old one go, so closing the old one must not
    // take the sound away from the new one.
    auto second = OpenAlAudioDevice::Open();
    ASSERT_NE(second, nullptr);
    const OpenAlAudioDevice& openal = *second;
    mixer.SetDevice(std::move(second));
    const uint64_t enough = OpenAlAudioDevice::kBufferCount + 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (openal.PlayedBuffers() < enough && std::chrono::steady_clock::now() < deadline) {
        world.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(openal.PlayedBuffers(), enough) << "the new output's stream stopped";
}

TEST(OpenAlDeviceTest, AMachineWithoutSoundFallsBackToTheNullDevice) {
    SKIP_UNLESS_SETTINGS("no-such-driver");
    LogCapture log;
    std::unique_ptr<AudioDevice> output = OpenAudioOutput();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->Name(), "null");
    EXPECT_TRUE(log.Contains("OpenAL: no sound device could be opened"));

    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    mixer.SetDevice(std::move(output));
    AudioSource& source = world.CreateScene("sound").CreateObject("slash").AddComponent<AudioSource>();
    source.PlayOneShot(Tone(8000, 0.05));
    for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60);
    EXPECT_FALSE(source.IsPlaying());  // the null device keeps real time, so the sound ends
}

TEST(OpenAlDeviceTest, AClipPlayedOnTheWaveDriverReachesItsFile) {
    const std::string wav = ::testing::TempDir() + "stillblade_audio_wave_test.wav";
    const std::string config = ::testing::TempDir() + "stillblade_audio_wave_test.conf";
    std::remove(wav.c_str());
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav << "\n";
    SKIP_UNLESS_SETTINGS("wave", config);
    auto device = OpenAlAudioDevice::Open();
    if (!device) GTEST_SKIP() << "OpenAL's wave driver is not available here";
    OpenAlAudioDevice& openal = *device;

    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    mixer.SetDevice(std::move(device));
    AudioSource& source = world.CreateScene("sound").CreateObject("hit").AddComponent<AudioSource>();
    source.PlayOneShot(Tone(openal.SampleRate(), 0.2));
    // The driver mixes on its own clock; wait (at most a few seconds) until it has played the tone.
    const uint64_t enough = static_cast<uint64_t>(0.2 / OpenAlAudioDevice::kBufferSeconds) + 2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (openal.PlayedBuffers() < enough && std::chrono::steady_clock::now() < deadline) {
        world.Tick(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(openal.PlayedBuffers(), enough) << "the wave driver played nothing";
    mixer.SetDevice(std::make_unique<NullAudioDevice>());  // closing the device finishes the file

    const std::vector<float> samples = WavSamples(wav);
    ASSERT_FALSE(samples.empty()) << "no samples in " << wav;
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    std::remove(wav.c_str());
    std::remove(config.c_str());
}
