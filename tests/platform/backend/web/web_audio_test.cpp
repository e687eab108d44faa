// The OpenAL device of the browser build with the web platform's gesture hook, on a stand-in for the
// browser's Web Audio (node has none). The stand-in keeps the rules a phone's browser keeps: a context
// starts suspended, only the end of a tap (or a click or a key) may start it, and its clock stands
// still while it is suspended.
#include <gtest/gtest.h>

#include <emscripten.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_device.h"
#include "platform/backend/platform.h"
#include "platform/scene/world.h"

using namespace sb;

namespace {

EM_JS(void, sb_fake_web_audio_install, (), {
    var listeners = {};
    var fake = {contexts: [], listeners: listeners, event: null};
    function Node() {
        this.gain = {value: 1};
        this.playbackRate = {value: 1};
    }
    Node.prototype.connect = function() {};
    Node.prototype.disconnect = function() {};
    Node.prototype.start = function() {};
    Node.prototype.stop = function() {};
    Node.prototype.setPosition = function() {};
    Node.prototype.setOrientation = function() {};
    Node.prototype.setVelocity = function() {};
    function FakeAudioContext() {
        this.state = 'suspended';
        this.currentTime = 0;
        this.sampleRate = 48000;
        this.destination = new Node();
        this.listener = new Node();
        fake.contexts.push(this);
    }
    FakeAudioContext.prototype.resume = function() {
        // Browsers let a page start sound only while it handles one of these.
        var gestures = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
        if (fake.event === null || gestures.indexOf(fake.event) < 0) return new Promise(function() {});
        this.state = 'running';
        return Promise.resolve();
    };
    FakeAudioContext.prototype.suspend = function() {
        this.state = 'suspended';
        return Promise.resolve();
    };
    FakeAudioContext.prototype.createGain = function() { return new Node(); };
    FakeAudioContext.prototype.createPanner = function() { return new Node(); };
    FakeAudioContext.prototype.createBufferSource = function() { return new Node(); };
    FakeAudioContext.prototype.createBuffer = function(channels, length, rate) {
        var data = [];
        for (var i = 0; i < channels; i++) data.push(new Float32Array(length));
        return {
            numberOfChannels: channels, length: length, sampleRate: rate, duration: length / rate,
            getChannelData: function(c) { return data[c]; }
        };
    };
    globalThis.window = globalThis;
    globalThis.AudioContext = FakeAudioContext;
    globalThis.document = {
        visibilityState: 'visible',
        getElementById: function() { return null; },
        addEventListener: function(type, fn, options) {
            (listeners[type] = listeners[type] || []).push({fn: fn, once: !!(options && options.once)});
        },
        removeEventListener: function(type, fn) {
            listeners[type] = (listeners[type] || []).filter(function(l) { return l.fn !== fn; });
        }
    };
    globalThis.sbFakeWebAudio = fake;
});

EM_JS(void, sb_fake_web_audio_remove, (), {
    delete globalThis.sbFakeWebAudio;
    delete globalThis.document;
    delete globalThis.AudioContext;
    delete globalThis.window;
});

// Sends a page event of `type` to everything listening on the document.
EM_JS(void, sb_fake_gesture, (const char* type), {
    var fake = globalThis.sbFakeWebAudio;
    var name = UTF8ToString(type);
    fake.event = name;
    (fake.listeners[name] || []).slice().forEach(function(l) {
        if (l.once) document.removeEventListener(name, l.fn);
        l.fn({type: name});
    });
    fake.event = null;
});

EM_JS(int, sb_fake_context_running, (), {
    var contexts = globalThis.sbFakeWebAudio.contexts;
    return contexts.length > 0 && contexts[contexts.length - 1].state === 'running' ? 1 : 0;
});

EM_JS(void, sb_fake_suspend_context, (), {
    var contexts = globalThis.sbFakeWebAudio.contexts;
    contexts[contexts.length - 1].state = 'suspended';
});

// Moves the clock of every running context on by `seconds`, then lets the browser build's OpenAL
// catch up as its own timer does between frames.
EM_JS(void, sb_fake_time_passes, (double seconds), {
    globalThis.sbFakeWebAudio.contexts.forEach(function(c) {
        if (c.state === 'running') c.currentTime += seconds;
    });
    for (var id in AL.contexts) AL.scheduleContextAudio(AL.contexts[id]);
});

struct FakeWebAudio {
    FakeWebAudio() { sb_fake_web_audio_install(); }
    ~FakeWebAudio() { sb_fake_web_audio_remove(); }
};

}  // namespace

TEST(WebAudioTest, ASuspendedPageHoldsItsQueueAndATapStartsTheSound) {
    FakeWebAudio browser;
    ResumeAudioOnGestures();
    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    auto device = OpenAlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const OpenAlAudioDevice& openal = *device;
    mixer.SetDevice(std::move(device));
    AudioSource& music = world.CreateScene("menu").CreateObject("musicBG").AddComponent<AudioSource>();
    music.clip = AudioClip::FromFloats("theme", 48000, 1, std::vector<float>(4800, 0.25f));
    music.loop = true;
    music.Play();

    // Before the first tap the page queues its ~100 ms once and then asks for nothing more.
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60);
        sb_fake_time_passes(1.0 / 60);
    }
    EXPECT_EQ(openal.QueuedBuffers(), OpenAlAudioDevice::kBufferCount);
    EXPECT_EQ(openal.PlayedBuffers(), 0u);

    // A phone's tap: the touch's start does not count; its end does.
    sb_fake_gesture("touchstart");
    sb_fake_gesture("touchend");
    ASSERT_TRUE(sb_fake_context_running()) << "the tap did not start the sound";
    for (int i = 0; i < 12; ++i) {
        sb_fake_time_passes(1.0 / 60);
        world.Tick(1.0f / 60);
    }
    EXPECT_GE(openal.PlayedBuffers(), 6u);
    EXPECT_EQ(openal.QueuedBuffers(), OpenAlAudioDevice::kBufferCount);

    // The system may suspend the page again (a call comes in); the next tap starts it again.
    sb_fake_suspend_context();
    sb_fake_gesture("pointerup");
    EXPECT_TRUE(sb_fake_context_running());
}

