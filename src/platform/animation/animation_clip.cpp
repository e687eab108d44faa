/*
 * Collects a clip's keys and events in time order and works out a bone's rotation or position at a
 * given moment. Each added time goes through UsableTime first; keys then go into the track TrackOf
 * finds or makes, and KeyRotation has MeasureSpans rebuild that track's arcs. To read a clip, turn
 * a playback time into a clip time with ClipTime and pass that to the samplers, which share
 * Bracket to find the keys on either side.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/portable_math.h"

namespace sb {

AnimationClip::AnimationClip(std::string name, float length, bool looping)
    : name_(std::move(name)), length_(length), looping_(looping) {
    // Written as "not above 0" so that a NaN length, for which each comparison is false, is caught
    // as well.
    if (!(length_ > 0) || !std::isfinite(length_)) {
        // The text uses name_ because the parameter has already been moved from.
        Log("animation: clip '" + name_ + "' has length " + std::to_string(length) +
            "; a length must be a finite number above 0, so it is one still pose");
        length_ = 0;
    }
}

// Takes the time by reference: a time out of range is changed for the caller, which then inserts
// at the clamped value. In a still clip (length 0) every usable time becomes 0.
bool AnimationClip::UsableTime(float& time, const char* what) const {
    // Tested before the range, since NaN would pass both comparisons below and then break the
    // sorted order that the binary searches rely on.
    if (std::isnan(time)) {
        Log(std::string("animation: clip '") + name_ + "' was given a " + what +
            " at a time that is not a number; it is left out");
        return false;
    }
    if (time < 0 || time > length_) {
        const float clamped = time < 0 ? 0 : length_;
        Log(std::string("animation: clip '") + name_ + "' was given a " + what + " at " + std::to_string(time) +
            " s, outside 0 to its length " + std::to_string(length_) + " s; it is put at " + std::to_string(clamped) +
            " s");
        time = clamped;
    }
    return true;
}

// Makes the track on first use. The reference lasts only until another track is added, because
// tracks_ may then move its elements.
BoneTrack& AnimationClip::TrackOf(std::string_view bone) {
    for (BoneTrack& track : tracks_)
        if (track.bone == bone) return track;
    tracks_.push_back(BoneTrack{std::string(bone), {}, {}, {}});
    return tracks_.back();
}

AnimationClip& AnimationClip::KeyRotation(std::string_view bone, float time, Quat rotation) {
    if (!UsableTime(time, "rotation key")) return *this;
    BoneTrack& track = TrackOf(bone);
    std::vector<RotationKey>& keys = track.rotations;
    // upper_bound places a key after those of equal time, so two keys at 1 s keep the order they
    // were added in and make a jump there: sampling at exactly 1 s starts from the later one.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const RotationKey& k) { return t < k.time; });
    keys.insert(at, RotationKey{time, Normalized(rotation)});
    MeasureSpans(track);
    return *this;
}

// Rebuilds every span, as one inserted key changes the arc on both sides of it. Spans must stay
// parallel to the rotation keys, because SampleRotation indexes both with the same number.
void AnimationClip::MeasureSpans(BoneTrack& track) {
    const std::vector<RotationKey>& keys = track.rotations;
    track.spans.assign(keys.size(), RotationSpan{Quat::Identity(), 0, 0});
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        Quat to = keys[i + 1].rotation;
        float d = Dot(keys[i].rotation, to);
        if (d < 0) {  // the shorter arc
            to = {-to.x, -to.y, -to.z, -to.w};
            d = -d;
        }
        RotationSpan& span = track.spans[i];
        span.to = to;
        // As Slerp does: nearly equal keys are blended linearly, since sin(angle) is too small to divide by.
        if (d <= 0.9995f) {
            // With d between 0 and 0.9995 the angle is at most a quarter turn and its sine is well
            // above 0. Two keys 90 degrees apart give d = 0.707, angle = 0.785 and invSin = 1.414.
            span.angle = Acos(d);
            span.invSin = 1 / Sin(span.angle);
        }
    }
}

AnimationClip& AnimationClip::KeyPosition(std::string_view bone, float time, Vec3 position) {
    if (!UsableTime(time, "position key")) return *this;
    // Checked before TrackOf, so a refused position leaves no empty track behind.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log("animation: clip '" + name_ + "' was given a position key for '" + std::string(bone) +
            "' that is not a finite position; it is left out");
        return *this;
    }
    std::vector<PositionKey>& keys = TrackOf(bone).positions;
    auto at =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PositionKey& k) { return t < k.time; });
    keys.insert(at, PositionKey{time, position});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation, MessageArg arg) {
    if (!UsableTime(time, "event")) return *this;
    auto at =
        std::upper_bound(events_.begin(), events_.end(), time, [](float t, const ClipEvent& e) { return t < e.time; });
    events_.insert(at, ClipEvent{time, std::move(operation), std::move(arg)});
    return *this;
}

float AnimationClip::ClipTime(double playbackTime) const {
    // A still clip returns here, which also keeps fmod from dividing by 0.
    if (!(playbackTime > 0) || length_ <= 0) return 0;
    if (!looping_) return playbackTime >= length_ ? length_ : static_cast<float>(playbackTime);
    // In a looping clip of 2 s, playback time 5 shows 1 s, and exactly 4 shows 0, the start rather
    // than the end.
    const double wrapped = std::fmod(playbackTime, static_cast<double>(length_));
    return static_cast<float>(wrapped);
}

namespace {
// The pair of keys around t and how far t lies between them.
template <class Key>
void Bracket(const std::vector<Key>& keys, float t, size_t& lo, size_t& hi, float& f) {
    // Finds the first key later than t; the keys must not be empty. With keys at 0 and 2 s, t =
    // 0.5 gives lo = 0, hi = 1 and f = 0.25. Before the first key or from the last one on, lo
    // equals hi and that key is held.
    auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    if (after == keys.begin()) {
        lo = hi = 0;
    } else if (after == keys.end()) {
        lo = hi = keys.size() - 1;
    } else {
        hi = static_cast<size_t>(after - keys.begin());
        lo = hi - 1;
    }
    const float span = keys[hi].time - keys[lo].time;
    f = span > 0 ? (t - keys[lo].time) / span : 0;
}
}  // namespace

Quat AnimationClip::SampleRotation(const BoneTrack& track, float t) {
    size_t lo, hi;
    float f;
    Bracket(track.rotations, t, lo, hi, f);
    const Quat& a = track.rotations[lo].rotation;
    if (lo == hi || f <= 0) return a;
    const RotationSpan& span = track.spans[lo];
    const Quat& b = span.to;
    // An invSin of 0 marks nearly equal keys. A linear mix of unit quaternions comes out slightly
    // short, so it is normalised; the sine weights below keep unit length by themselves.
    if (span.invSin == 0) {
        const float g = 1 - f;
        return Normalized(Quat{a.x * g + b.x * f, a.y * g + b.y * f, a.z * g + b.z * f, a.w * g + b.w * f});
    }
    const float wa = Sin((1 - f) * span.angle) * span.invSin;
    const float wb = Sin(f * span.angle) * span.invSin;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vec3 AnimationClip::SamplePosition(const BoneTrack& track, float t) {
    size_t lo, hi;
    float f;
    Bracket(track.positions, t, lo, hi, f);
    if (lo == hi || f <= 0) return track.positions[lo].position;
    return LerpUnclamped(track.positions[lo].position, track.positions[hi].position, f);
}

}  // namespace sb
