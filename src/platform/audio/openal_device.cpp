#include "platform/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/null_device.h"
#include "platform/core/log.h"

namespace sb {

namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

void Close(ALCdevice* device, ALCcontext* context) {
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log("OpenAL: no sound device could be opened; the game runs without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log("OpenAL: the sound device gave no context; the game runs without sound");
        Close(device, context);
        return nullptr;
    }
    // Mix at the device's own rate, so OpenAL has nothing to convert.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate < 8000 || rate > AudioClip::kMaxSampleRate) rate = NullAudioDevice::kDefaultRate;

    alGetError();
    ALuint source = 0;
    ALuint buffers[kBufferCount] = {};
    alGenSources(1, &source);
    alGenBuffers(kBufferCount, buffers);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log("OpenAL: making the stream failed (error " + std::to_string(error) + "); the game runs without sound");
        Close(device, context);
        return nullptr;
    }
    // Sounds are not placed in space: the stream plays as it is mixed.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, source, buffers, rate));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context, unsigned source,
                                     const unsigned (&buffers)[kBufferCount], int sampleRate)
    : device_(device),
      context_(context),
      source_(source),
      sampleRate_(sampleRate),
      bufferFrames_(static_cast<size_t>(std::lround(sampleRate * kBufferSeconds))),
      staging_(bufferFrames_ * 2) {
    std::copy(buffers, buffers + kBufferCount, buffers_);
    std::copy(buffers, buffers + kBufferCount, free_);
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    MakeCurrent();
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues every buffer, played or not
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBufferCount, buffers_);
    Close(AsDevice(device_), AsContext(context_));
}

void OpenAlAudioDevice::MakeCurrent() const {
    // AL calls go to the process's current context, which a device opened or closed since this one
    // was opened has changed.
    if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
}

size_t OpenAlAudioDevice::FramesWanted(double) {
    MakeCurrent();
    // The device's own pace decides, not the frame time: what it has played is what it wants again.
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && freeCount_ < kBufferCount; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        free_[freeCount_++] = buffer;
        ++playedBuffers_;
    }
    return static_cast<size_t>(freeCount_) * bufferFrames_ - staged_;
}

void OpenAlAudioDevice::Write(const float* stereo, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        if (freeCount_ == 0) return;  // more than was asked for: the queue is full, drop the rest
        for (int c = 0; c < 2; ++c) {
            const float s = std::clamp(stereo[2 * f + c], -1.0f, 1.0f);
            staging_[2 * staged_ + c] = static_cast<int16_t>(std::lround(s * 32767.0f));
        }
        if (++staged_ == bufferFrames_) Submit();
    }
}

void OpenAlAudioDevice::Submit() {
    MakeCurrent();
    const ALuint buffer = free_[--freeCount_];
    alBufferData(buffer, AL_FORMAT_STEREO16, staging_.data(), static_cast<ALsizei>(staging_.size() * sizeof(int16_t)),
                 sampleRate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    staged_ = 0;
    // A source that ran dry (a long frame) has stopped; it plays again from what is queued now.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}

std::unique_ptr<AudioDevice> OpenAudioOutput() {
    if (auto device = OpenAlAudioDevice::Open()) return device;
    return std::make_unique<NullAudioDevice>();
}

}  // namespace sb
