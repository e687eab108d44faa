#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace sb {

/// The speaker, through OpenAL (OpenAL Soft on the desktop, Web Audio in the browser): the mixed
/// blocks stream through a short queue of buffers on one OpenAL source. Each frame the buffers the
/// device has played are taken back and filled again, which keeps about 100 ms queued. A device that
/// stops taking sound (a browser page before its first tap) asks for nothing, so nothing piles up
/// and the voices wait; in the browser the platform starts a suspended context at the end of a tap,
/// a click or a key (ResumeAudioOnGestures).
class OpenAlAudioDevice : public AudioDevice {
public:
    static constexpr int kBufferCount = 4;
    static constexpr double kBufferSeconds = 0.025;

    /// The default output device, or null with a log line when the machine has none or it cannot
    /// play (OpenAL Soft reads its drivers from ALSOFT_DRIVERS and its settings from ALSOFT_CONF).
    static std::unique_ptr<OpenAlAudioDevice> Open();
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    int SampleRate() const override { return sampleRate_; }
    size_t FramesWanted(double realSeconds) override;
    void Write(const float* stereo, size_t frames) override;
    std::string_view Name() const override { return "openal"; }

    /// Buffers handed to OpenAL and not yet taken back.
    int QueuedBuffers() const { return kBufferCount - freeCount_; }
    /// Buffers OpenAL has finished playing since the device was opened.
    uint64_t PlayedBuffers() const { return playedBuffers_; }

private:
    OpenAlAudioDevice(void* device, void* context, unsigned source, const unsigned (&buffers)[kBufferCount],
                      int sampleRate);
    void MakeCurrent() const;
    void Submit();

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    unsigned source_;
    unsigned buffers_[kBufferCount];
    unsigned free_[kBufferCount];
    int freeCount_ = kBufferCount;
    int sampleRate_;
    size_t bufferFrames_;
    std::vector<int16_t> staging_;  // the buffer being filled, interleaved
    size_t staged_ = 0;             // frames in staging_
    uint64_t playedBuffers_ = 0;
};

/// The output for a program with a real clock: OpenAL, or a NullAudioDevice when the machine has
/// no sound (Open has said why in the log), so the game runs on silently.
std::unique_ptr<AudioDevice> OpenAudioOutput();

}  // namespace sb
