#include "platform/headless/event_lines.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"

namespace sb {

EventLines::EventLines(World& world, std::ostream& out) : world_(world), out_(out) {}

EventLines::~EventLines() {
    SetLogListener({});
    world_.Time().SetTimeScaleListener({});
    SetTweenSpeedListener({});
    world_.SetSceneLoadedListener({});
}

JsonLine EventLines::Begin(std::string_view kind) const {
    JsonLine line;
    const Clock& clock = world_.Time();
    line.Field("frame", static_cast<unsigned long long>(clock.FrameCount()))
        .Field("real", clock.RealTime())
        .Field("game", clock.GameTime())
        .Field("kind", kind);
    return line;
}

void EventLines::Write(const JsonLine& line) { out_ << line.Text() << '\n'; }

void EventLines::Attach() {
    world_.SetSceneLoadedListener([this](const Scene& scene) {
        Write(Begin("scene").Field("index", scene.BuildIndex()).Field("name", scene.Name()));
    });
    world_.Time().SetTimeScaleListener([this](float scale) { Write(Begin("timeScale").Field("value", scale)); });
    SetTweenSpeedListener([this](float factor) { Write(Begin("tweenSpeed").Field("value", factor)); });
    SetLogListener([this](std::string_view text) { Write(Begin("log").Field("text", text)); }, false);
}

}  // namespace sb
