/*
 * Turns events of a headless run into lines of JSON on a stream. A listener set by Attach asks
 * Begin for a line stamped from the world's clock, adds its own fields and passes it to Write.
 * Scene loads and time scale changes are heard through the world, the rest through free functions
 * outside this object.
 */
#include "platform/headless/event_lines.h"

#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_speed.h"

namespace sb {

EventLines::EventLines(World& world, std::ostream& out) : world_(world), out_(out) {}

EventLines::~EventLines() {
    // The listeners capture this object's address, so every slot is emptied before it goes. The
    // world is used here too and must outlive it.
    SetLogListener({});
    world_.Time().SetTimeScaleListener({});
    SetTweenSpeedListener({});
    world_.SetSceneLoadedListener({});
    SetSoundPlayedListener({});
    SetHapticListener({});
    SetAnalyticsListener({});
}

JsonLine EventLines::Begin(std::string_view kind) const {
    JsonLine line;
    const Clock& clock = world_.Time();
    // The cast picks one overload: an unsigned long, for instance, would be ambiguous among the
    // number versions of Field.
    line.Field("frame", static_cast<unsigned long long>(clock.FrameCount()))
        .Field("real", clock.RealTime())
        .Field("game", clock.GameTime())
        .Field("kind", kind);
    return line;
}

// A plain newline does not flush, so lines may wait in the stream's buffer.
void EventLines::Write(const JsonLine& line) { out_ << line.Text() << '\n'; }

void EventLines::Attach() {
    world_.SetSceneLoadedListener([this](const Scene& scene) {
        Write(Begin("scene").Field("index", scene.BuildIndex()).Field("name", scene.Name()));
        // Called after the write, so anything the callback writes lands below the scene line.
        if (afterSceneLine_) afterSceneLine_(scene);
    });
    world_.Time().SetTimeScaleListener([this](float scale) { Write(Begin("timeScale").Field("value", scale)); });
    SetTweenSpeedListener([this](float factor) { Write(Begin("tweenSpeed").Field("value", factor)); });
    SetLogListener([this](std::string_view text) { Write(Begin("log").Field("text", text)); }, false);
    SetSoundPlayedListener([this](std::string_view source, std::string_view clip) {
        Write(Begin("sound").Field("source", source).Field("clip", clip));
    });
    SetHapticListener([this](const HapticRequest& request) {
        Write(Begin("haptic").Field("impact", HapticImpactName(request.impact)));
    });
    SetAnalyticsListener([this](const AnalyticsEvent& event) {
        JsonLine line = Begin("analytics");
        line.Field("sdk", AnalyticsSdkName(event.sdk)).Field("name", event.name);
        // Amounts keep every digit they were given; JsonLine rounds to the millisecond.
        if (event.value) line.Raw("value", AnalyticsNumberJson(*event.value));
        // Value and currency are left out when absent, not written as null.
        if (event.currency) line.Field("currency", *event.currency);
        // The parameters are JSON text already; Field would quote them into a string.
        Write(line.Raw("params", AnalyticsParamsJson(event.params)));
    });
}

}  // namespace sb
