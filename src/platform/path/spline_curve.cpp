#include "platform/path/spline_curve.h"

#include <algorithm>
#include <cmath>

namespace sb {

namespace {

constexpr int kSamples = SplineCurve::kSamplesPerSegment;

// Length of p over [u0, u0 + du]: three-point Gauss-Legendre on the speed, precise on spans of at
// most one table interval, where the speed is smooth.
float SpanLength(const CubicSegment& s, float u0, float du) {
    constexpr float kOffset = 0.3872983346f;  // sqrt(3/5) / 2
    const float mid = u0 + du * 0.5f;
    const float sides = Length(s.Velocity(mid - kOffset * du)) + Length(s.Velocity(mid + kOffset * du));
    return du * (sides * (5.0f / 18.0f) + Length(s.Velocity(mid)) * (8.0f / 18.0f));
}

float ClampDistance(float distance, float length) {
    if (!(distance > 0.0f)) return 0.0f;  // NaN too
    return distance < length ? distance : length;
}

}  // namespace

void SplineCurve::Rebuild(const std::vector<CubicSegment>& segments) {
    segments_.assign(segments.begin(), segments.end());
    distances_.clear();
    samples_.clear();
    if (segments_.empty()) return;
    const float du = 1.0f / kSamples;
    float travelled = 0;
    distances_.push_back(0);
    samples_.push_back(segments_.front().Point(0));
    for (const CubicSegment& s : segments_)
        for (int j = 0; j < kSamples; ++j) {
            travelled += SpanLength(s, j * du, du);
            distances_.push_back(travelled);
            samples_.push_back(s.Point((j + 1) * du));
        }
}

SplineCurve::Parameter SplineCurve::ParameterAt(float distance) const {
    const float length = Length();
    distance = ClampDistance(distance, length);
    // The sample interval holding the distance; then Newton steps on the interval's measured length,
    // from a straight share of its span: the curve's speed can change a lot within one interval where
    // a short span meets a long one, and a straight share would run fast or slow there.
    const size_t last = distances_.size() - 2;
    size_t i =
        static_cast<size_t>(std::upper_bound(distances_.begin(), distances_.end(), distance) - distances_.begin());
    i = i == 0 ? 0 : std::min(i - 1, last);
    const float span = distances_[i + 1] - distances_[i];
    const float share = span > 0.0f ? Clamp01((distance - distances_[i]) / span) : 0.0f;
    const int segment = static_cast<int>(i / kSamples);
    const float u0 = static_cast<float>(i % kSamples) / kSamples, u1 = u0 + 1.0f / kSamples;
    const CubicSegment& s = segments_[segment];
    const float want = distance - distances_[i];
    float u = u0 + share / kSamples;
    for (int step = 0; step < 3; ++step) {
        const float speed = sb::Length(s.Velocity(u));
        if (!(speed > 0.0f)) break;
        u = std::clamp(u - (SpanLength(s, u0, u - u0) - want) / speed, u0, u1);
    }
    return {segment, u};
}

float SplineCurve::DistanceAt(Parameter p) const {
    const int j = std::clamp(static_cast<int>(p.u * kSamples), 0, kSamples - 1);
    const float u0 = static_cast<float>(j) / kSamples;
    return distances_[static_cast<size_t>(p.segment) * kSamples + j] + SpanLength(segments_[p.segment], u0, p.u - u0);
}

SplineCurve::Parameter SplineCurve::FromGlobal(double g) const {
    const int count = static_cast<int>(segments_.size());
    g = std::clamp(g, 0.0, static_cast<double>(count));
    const int segment = std::min(static_cast<int>(g), count - 1);
    return {segment, static_cast<float>(g - segment)};
}

Vec3 SplineCurve::Tangent(Parameter p) const {
    const Vec3 velocity = segments_[p.segment].Velocity(p.u);
    if (SqrLength(velocity) > 1e-12f) return Normalized(velocity);
    // A standstill of the curve (a control point doubling back): the direction of the nearby chord.
    const Vec3 ahead = segments_[p.segment].Point(std::min(p.u + 1e-3f, 1.0f));
    const Vec3 behind = segments_[p.segment].Point(std::max(p.u - 1e-3f, 0.0f));
    return Normalized(ahead - behind);
}

Vec3 SplineCurve::PointAt(float distance) const {
    if (segments_.empty()) return {};
    const Parameter p = ParameterAt(distance);
    return segments_[p.segment].Point(p.u);
}

Vec3 SplineCurve::TangentAt(float distance) const {
    if (segments_.empty()) return {};
    return Tangent(ParameterAt(distance));
}

void SplineCurve::Sample(float distance, Vec3& point, Vec3& tangent) const {
    if (segments_.empty()) {
        point = tangent = {};
        return;
    }
    const Parameter p = ParameterAt(distance);
    point = segments_[p.segment].Point(p.u);
    tangent = Tangent(p);
}

float SplineCurve::NearestDistance(Vec3 position) const {
    if (segments_.empty()) return 0;
    // Coarse: the nearest point of the polyline through the samples.
    size_t best = 0;
    float bestShare = 0, bestSqr = INFINITY;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vec3 a = samples_[i], chord = samples_[i + 1] - a;
        const float sqrChord = SqrLength(chord);
        const float share = sqrChord > 0.0f ? Clamp01(Dot(position - a, chord) / sqrChord) : 0.0f;
        const float sqr = SqrLength(a + chord * share - position);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = i;
            bestShare = share;
        }
    }

    // Fine: Newton steps on the curve itself toward where (p(g) - position) is square to the curve,
    // kept to the chord's neighbours; the closest point seen wins, so a step never makes it worse.
    const double lo = std::max(0.0, (static_cast<double>(best) - 1) / kSamples);
    const double hi = std::min(static_cast<double>(segments_.size()), (static_cast<double>(best) + 2) / kSamples);
    double g = (best + static_cast<double>(bestShare)) / kSamples;
    Parameter bestParameter = FromGlobal(g);
    bestSqr = SqrLength(segments_[bestParameter.segment].Point(bestParameter.u) - position);
    for (int step = 0; step < 8; ++step) {
        const Parameter p = FromGlobal(g);
        const CubicSegment& s = segments_[p.segment];
        const Vec3 offset = s.Point(p.u) - position, velocity = s.Velocity(p.u);
        const float slope = Dot(offset, velocity);
        const float curvature = Dot(velocity, velocity) + Dot(offset, s.Acceleration(p.u));
        if (!(curvature > 0.0f)) break;
        g = std::clamp(g - slope / curvature, lo, hi);
        const Parameter next = FromGlobal(g);
        const float sqr = SqrLength(segments_[next.segment].Point(next.u) - position);
        if (sqr < bestSqr) {
            bestSqr = sqr;
            bestParameter = next;
        }
        if (std::fabs(slope) < 1e-9f) break;
    }
    return DistanceAt(bestParameter);
}

}  // namespace sb
