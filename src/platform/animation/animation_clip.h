#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/message.h"

namespace sb {

struct RotationKey {
    float time;
    Quat rotation;
};

struct PositionKey {
    float time;
    Vec3 position;
};

/// The arc from one rotation key to the next, worked out once so that sampling needs no acos.
struct RotationSpan {
    Quat to;       // the next key, on the same side as this one (q and -q are one rotation)
    float angle;   // radians between the two, as 4-vectors
    float invSin;  // 1 / sin(angle); 0 where the keys are so close that a normalised lerp is used
};

/// The keys of one bone in a clip: its local rotation and local position over time, each optional.
struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> rotations;  // sorted by time
    std::vector<PositionKey> positions;  // sorted by time
    std::vector<RotationSpan> spans;     // one per rotation key: to the next (the last one's unused)
};

/// A moment of a clip that sends the message `operation` (with `arg`) on the animated object.
struct ClipEvent {
    float time;
    std::string operation;
    MessageArg arg;
};

/// Keyframes on named bones, a length, looping or held at the last frame, and events at times.
/// Content builds a clip once and shares it (as shared_ptr<const AnimationClip>) among controllers.
class AnimationClip {
public:
    /// A length that is not a finite number above 0 is logged and made 0: the clip is one still pose.
    AnimationClip(std::string name, float length, bool looping);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    /// Looping clips wrap; the others hold their last frame once their length has played.
    bool Looping() const { return looping_; }

    // Keys and events are kept in time order whatever order they are added in; a time outside 0 to
    // the length is logged and clamped into it, and a time that is not a number is refused, as is a
    // position that is not finite (a rotation that cannot be normalised becomes the identity).
    AnimationClip& KeyRotation(std::string_view bone, float time, Quat rotation);
    /// The same as KeyRotation with Euler degrees (z, then x, then y).
    AnimationClip& KeyEuler(std::string_view bone, float time, Vec3 degrees) {
        return KeyRotation(bone, time, Quat::Euler(degrees));
    }
    AnimationClip& KeyPosition(std::string_view bone, float time, Vec3 position);
    AnimationClip& AddEvent(float time, std::string operation, MessageArg arg = {});

    const std::vector<BoneTrack>& Tracks() const { return tracks_; }
    const std::vector<ClipEvent>& Events() const { return events_; }

    /// The moment of the clip that a playback time (seconds since the state began) shows: wrapped
    /// for a looping clip, held at the end for the others.
    float ClipTime(double playbackTime) const;

    /// A track's rotation at clip time t; the track must have rotation keys.
    static Quat SampleRotation(const BoneTrack& track, float t);
    /// A track's position at clip time t; the track must have position keys.
    static Vec3 SamplePosition(const BoneTrack& track, float t);

private:
    BoneTrack& TrackOf(std::string_view bone);
    static void MeasureSpans(BoneTrack& track);
    bool UsableTime(float& time, const char* what) const;

    std::string name_;
    float length_;
    bool looping_;
    std::vector<BoneTrack> tracks_;
    std::vector<ClipEvent> events_;
};

}  // namespace sb
