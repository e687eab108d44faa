#include "platform/physics/mass.h"

#include <cmath>

#include "platform/physics/closest_points.h"

namespace sb {

namespace {

// m * (|d|² I - d dᵀ): what a point mass at offset d adds to an inertia tensor.
Mat3 PointInertia(float m, Vec3 d) {
    const float s = SqrLength(d);
    return {{{m * (s - d.x * d.x), -m * d.x * d.y, -m * d.x * d.z},
             {-m * d.y * d.x, m * (s - d.y * d.y), -m * d.y * d.z},
             {-m * d.z * d.x, -m * d.z * d.y, m * (s - d.z * d.z)}}};
}

Mat3 Sum(const Mat3& a, const Mat3& b, float sign = 1) {
    Mat3 r;
    for (int i = 0; i < 3; ++i) r.row[i] = a.row[i] + b.row[i] * sign;
    return r;
}

// k * u uᵀ for a unit axis u.
Mat3 AlongAxis(float k, Vec3 u) { return {{u * (k * u.x), u * (k * u.y), u * (k * u.z)}}; }

}  // namespace

Mat3 Mat3::Inverse() const {
    const Vec3 a = row[0], b = row[1], c = row[2];
    const Vec3 c0 = Cross(b, c), c1 = Cross(c, a), c2 = Cross(a, b);
    const float det = Dot(a, c0);
    if (!(std::fabs(det) > 1e-30f) || !std::isfinite(det)) return Zero();
    const float inv = 1.0f / det;
    // The columns of the adjugate are the cross products of the rows.
    return {{{c0.x * inv, c1.x * inv, c2.x * inv},
             {c0.y * inv, c1.y * inv, c2.y * inv},
             {c0.z * inv, c1.z * inv, c2.z * inv}}};
}

void MassBuilder::Add(const WorldShape& s) {
    float v = 0;
    Mat3 own = Mat3::Zero();  // about the shape's centre, per unit density
    if (s.kind == ShapeKind::Sphere) {
        const float r = std::fabs(s.radius);
        v = 4.0f / 3.0f * kPi * r * r * r;
        own = Mat3::Diagonal(Vec3::One() * (0.4f * v * r * r));
    } else if (s.kind == ShapeKind::Box) {
        const Vec3 h{std::fabs(s.halfExtents.x), std::fabs(s.halfExtents.y), std::fabs(s.halfExtents.z)};
        v = 8 * h.x * h.y * h.z;
        const Axes axes = AxesOf(s.rotation);
        const Vec3 u[3] = {axes.x, axes.y, axes.z};
        const float k[3] = {v * (h.y * h.y + h.z * h.z) / 3, v * (h.x * h.x + h.z * h.z) / 3,
                            v * (h.x * h.x + h.y * h.y) / 3};
        // Σ k_i u_i u_iᵀ turns the diagonal tensor into the body's axes.
        for (int i = 0; i < 3; ++i) own = Sum(own, AlongAxis(k[i], u[i]));
    } else {
        const float r = std::fabs(s.radius), len = 2 * std::fabs(s.halfHeight);
        const float cylinder = kPi * r * r * len, caps = 4.0f / 3.0f * kPi * r * r * r;
        v = cylinder + caps;
        const float along = cylinder * r * r / 2 + caps * 0.4f * r * r;
        const float across =
            cylinder * (len * len / 12 + r * r / 4) + caps * (0.4f * r * r + len * len / 4 + 3 * len * r / 8);
        // Round about its axis: across everywhere, plus the difference along the axis.
        own = Sum(Mat3::Diagonal(Vec3::One() * across), AlongAxis(along - across, Normalized(s.axis)));
    }
    if (!(v > 0) || !std::isfinite(v)) return;
    volume_ += v;
    moment_ += s.center * v;
    inertia_ = Sum(inertia_, Sum(own, PointInertia(v, s.center)));
}

MassProperties MassBuilder::Finish(float mass) const {
    MassProperties out;
    out.inverseMass = 1.0f / mass;
    if (!(volume_ > 0)) {
        out.inverseInertia = Mat3::Diagonal(Vec3::One() * (1.0f / (0.1f * mass)));
        return out;
    }
    const float density = mass / volume_;
    out.centerOfMass = moment_ / volume_;
    Mat3 aboutCenter;
    for (int i = 0; i < 3; ++i) aboutCenter.row[i] = inertia_.row[i] * density;
    aboutCenter = Sum(aboutCenter, PointInertia(mass, out.centerOfMass), -1);
    // Flat or thin shapes can leave an axis with next to no inertia: keep every axis turnable but sane.
    const float floor = 1e-4f * mass;
    for (int i = 0; i < 3; ++i)
        if (aboutCenter.row[i][i] < floor) aboutCenter.row[i][i] = floor;
    out.inverseInertia = aboutCenter.Inverse();
    return out;
}

Mat3 RotatedInertia(const Mat3& m, Quat rotation) {
    const Axes a = AxesOf(rotation);  // the columns of R
    const Vec3 c[3] = {a.x, a.y, a.z};
    // (R M Rᵀ)_ij = Σ_kl R_ik M_kl R_jl, with R_ik the i-th component of column k.
    Mat3 out = Mat3::Zero();
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
            const float mkl = m.row[k][l];
            if (mkl == 0) continue;
            for (int i = 0; i < 3; ++i) out.row[i] += c[l] * (c[k][i] * mkl);
        }
    return out;
}

WorldShape ShapeToLocal(const WorldShape& w, Vec3 position, Quat rotation) {
    const Quat inv = rotation.Conjugate();
    WorldShape l = w;
    l.center = inv * (w.center - position);
    l.rotation = (inv * w.rotation).Normalized();
    l.axis = inv * w.axis;
    return l;
}

WorldShape ShapeToWorld(const WorldShape& l, Vec3 position, Quat rotation) {
    WorldShape w = l;
    w.center = rotation * l.center + position;
    w.rotation = (rotation * l.rotation).Normalized();
    w.axis = rotation * l.axis;
    return w;
}

}  // namespace sb
