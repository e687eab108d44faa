#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sb {

class AudioSource;

/// Names one voice of the mixer while it plays; a default handle names none.
struct VoiceHandle {
    uint32_t slot = 0;
    uint64_t serial = 0;
};

/// The sound of one world: a fixed pool of voices, each a clip playing on behalf of a source, mixed
/// at the Render stage of every frame into stereo float blocks at the device's rate. Voices advance
/// by what the device takes, which follows real time, never the time scale. A voice takes its
/// source's volume (and, for the source's main voice, its loop flag) afresh for every block, so a
/// change reaches a playing sound at once.
///
/// It belongs to the world rather than the process because voices belong to sources and sources
/// to a world: sources that survive scene loads keep their voices, and each test's world starts
/// with a silent mixer on a null device.
class AudioMixer : public WorldSystem {
public:
    /// Voices playing at once; when all are busy a new voice takes the place of the oldest one-shot.
    static constexpr int kVoiceCount = 32;
    /// Frames mixed per block handed to the device.
    static constexpr size_t kBlockFrames = 256;
    /// Most real time one frame mixes, whatever the device asks for.
    static constexpr double kMaxFrameSeconds = 0.25;

    explicit AudioMixer(World& world);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;

    /// The current world's mixer, made on first use.
    static AudioMixer& Current();

    AudioDevice& Device() const { return *device_; }
    /// Sends the output to `device` from the next block on; null is refused with a log line. A new
    /// world's mixer plays into a NullAudioDevice.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    /// Makes a device of type D from `args` and sends the output to it.
    template <class D, class... Args>
    D& MakeDevice(Args&&... args) {
        auto device = std::make_unique<D>(std::forward<Args>(args)...);
        D& made = *device;
        SetDevice(std::move(device));
        return made;
    }

    /// Starts `clip` for `source` with its volume times `scale`, and reports it to the sound
    /// listener. The main voice (`oneShot` false) restarts in place when `main` still names a voice
    /// of this source. An empty handle when no voice could be had.
    VoiceHandle Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool oneShot,
                      VoiceHandle main = {});
    /// Stops every voice of `source`.
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    /// Voices playing now.
    int PlayingCount() const;

    /// Mixes the frames the device takes in a frame of `realSeconds` and hands them over; a time
    /// that is negative or not finite mixes nothing and says so in the log.
    void Mix(double realSeconds);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null when the voice is free
        double position = 0;                    // in frames of the clip
        float scale = 1;
        ObjectId source;
        uint64_t serial = 0;  // start order, for giving way
        bool oneShot = false;
    };

    Voice* FreeVoice();
    /// Adds `frames` frames of `voice` into `out`; false once the voice has reached its clip's end.
    bool MixVoice(Voice& voice, float gain, bool loop, size_t frames, float* out) const;
    void Release(Voice& voice);

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    Voice voices_[kVoiceCount];
    float block_[kBlockFrames * 2];
    uint64_t lastSerial_ = 0;
    bool toldFull_ = false;
};

}  // namespace sb
