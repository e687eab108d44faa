#pragma once

#include <vector>

#include "platform/core/vec.h"
#include "platform/path/catmull_rom.h"

namespace sb {

/// A chain of cubic segments measured by arc length: a table of distances at evenly spaced curve
/// parameters, so that a distance along the curve finds its point and a point finds its distance.
class SplineCurve {
public:
    /// Table samples per segment; between two samples a query measures the curve itself.
    static constexpr int kSamplesPerSegment = 32;

    /// Takes these segments and measures them (the storage is reused when the count stays).
    void Rebuild(const std::vector<CubicSegment>& segments);

    bool Empty() const { return segments_.empty(); }
    const std::vector<CubicSegment>& Segments() const { return segments_; }
    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }

    /// The point at `distance` along the curve; distances are clamped to [0, Length()].
    Vec3 PointAt(float distance) const;
    /// The unit direction of travel at `distance` (zero for an empty curve).
    Vec3 TangentAt(float distance) const;
    /// Point and tangent at once.
    void Sample(float distance, Vec3& point, Vec3& tangent) const;
    /// The distance along the curve of the curve point nearest to `position`.
    float NearestDistance(Vec3 position) const;

private:
    struct Parameter {
        int segment = 0;
        float u = 0;
    };
    Parameter ParameterAt(float distance) const;
    float DistanceAt(Parameter p) const;
    Parameter FromGlobal(double g) const;
    Vec3 Tangent(Parameter p) const;

    std::vector<CubicSegment> segments_;
    std::vector<float> distances_;  // from the start to each sample
    std::vector<Vec3> samples_;     // the curve point at each sample
};

}  // namespace sb
