/*
 * Implements angle, vector, quaternion and matrix operations plus smoothing and rounding, without
 * any stored state. Angles enter and leave in degrees and become radians only around the
 * trigonometric calls. Rotations are built as quaternions from axes, Euler angles or a direction,
 * blended as quaternions, and turned into matrices by TRS. Matrices are indexed m[column][row] and
 * multiply column vectors, so in a product the right-hand factor acts first, as it does for
 * quaternions. Many functions return a fixed fallback for degenerate input in place of dividing by
 * a length near zero.
 */
#include "engine/core/math.h"

#include <cfenv>
#include <limits>

namespace engine {

namespace math {
// Brings an angle into 0 up to but not including 360. fmod keeps the sign of its input, so -390
// gives -30, and adding 360 makes it 330.
float WrapAngle360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative number plus 360 can round to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    // -0 would read back (and be saved) as "-0".
    return a + 0.0f;
}

// The result lies above -180 and up to 180 inclusive: 180 stays, 190 becomes -170.
float WrapAngle180(float degrees) {
    float a = WrapAngle360(degrees);
    if (a > 180.0f) a -= 360.0f;
    return a;
}

// Signed shortest turn from a to b: from 350 to 10 the difference -340 wraps to 20.
float DeltaAngle(float a, float b) {
    return WrapAngle180(b - a);
}
}  // namespace math

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d = target - current;
    const float l = d.Length();
    // Returning the target itself avoids overshoot and lets callers compare for arrival exactly.
    // The zero test matters when maxDistance is negative, where the division would otherwise be
    // 0/0; a negative distance moves away from the target.
    if (l <= maxDistance || l == 0.0f) return target;
    return current + d / l * maxDistance;
}

float Angle(Vector3 a, Vector3 b) {
    const float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    // A vector of almost no length has no direction, so the angle is reported as 0.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN; hence
    // the clamp.
    return std::acos(math::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * math::kRad2Deg;
}

// ---------------------------------------------------------------- Quaternion
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    // The axis may have any length. Quaternions store the half angle, so 180 degrees about an axis
    // gives w = 0.
    const Vector3 n = axis.Normalized();
    const float half = degrees * math::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // Z first, then X, then Y: q = qy * qx * qz.
    const Quaternion qx = AngleAxis(ex, Vector3::Right());
    const Quaternion qy = AngleAxis(ey, Vector3::Up());
    const Quaternion qz = AngleAxis(ez, Vector3::Forward());
    // Normalizing removes the small length error the two products leave.
    return (qy * qx * qz).Normalized();
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz; m[row][col].
    const Quaternion q = Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m00 = 1 - 2 * (yy + zz);
    const float m02 = 2 * (xz + wy);
    const float m10 = 2 * (xy + wz);
    const float m11 = 1 - 2 * (xx + zz);
    const float m12 = 2 * (yz - wx);
    const float m20 = 2 * (xz - wy);
    const float m22 = 1 - 2 * (xx + yy);

    float ex, ey, ez;
    // With this rotation order m12 equals minus the sine of the pitch. The clamp keeps rounding
    // from handing asin a value beyond 1.
    const float sx = math::Clamp(-m12, -1.0f, 1.0f);
    // The bound is reached about 0.26 degrees from vertical. Nearer than that, the cosine of the
    // pitch, a factor in all four atan2 arguments below, is too small to give reliable angles.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis; keep roll at zero.
        ex = sx > 0 ? math::kPi * 0.5f : -math::kPi * 0.5f;
        // The roll is folded into the yaw so that the rotation is kept: pitch 90, yaw 30, roll 10
        // reads back as pitch 90, yaw 20, roll 0.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    // Wrapping means a negative pitch is reported from the top of the range: -90 comes back as
    // 270.
    return {math::WrapAngle360(ex * math::kRad2Deg), math::WrapAngle360(ey * math::kRad2Deg),
            math::WrapAngle360(ez * math::kRad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction, so no rotation is returned instead of dividing by nearly
    // zero.
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

// Hamilton product. The order matters: (a * b) * v rotates v by b first and then by a.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same vector as q * v * conjugate(q) with two cross products. It holds for unit
// quaternions only, and the length is not checked or corrected here.
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // Without a direction to look in there is no rotation to derive.
    if (f.SqrLength() < 1e-12f) return Identity();
    // `up` is only a hint: right is made perpendicular to it and to forward, and the real up is
    // then recomputed from forward and right, so forward is met exactly while up may tilt.
    Vector3 r = Cross(up, f);
    if (r.SqrLength() < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = Cross(Vector3::Forward(), f);
        // Reached when the chosen forward also lies along Vector3::Forward(), which makes the
        // second cross product vanish too.
        if (r.SqrLength() < 1e-12f) r = Vector3::Right();
    }
    r = r.Normalized();
    const Vector3 u = Cross(f, r);
    // Columns: right, up, forward.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quaternion q;
    // The four branches pick a quaternion component that is large enough to divide by. In each, s
    // is four times that component, so it is recovered as 0.25 * s and the others from sums or
    // differences of mirrored elements. For no rotation the trace is 3, s is 4 and w is 1; for a
    // half turn about y the trace is -1, the m11 branch runs and y is 1.
    const float trace = m00 + m11 + m22;
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return q.Normalized();
}

float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped and the result
    // stays within 0 to 180.
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    // Rounding may lift the dot product of equal rotations above 1, where acos would give NaN.
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(d) * math::kRad2Deg;
}

// Expects unit quaternions: the inputs are used as given and only the result is normalized.
Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = math::Clamp01(t);
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal inputs sin(theta) approaches zero and the weights below lose precision, so
    // a straight blend is normalized instead. The bound is a theta of about 1.8 degrees, or
    // rotations about 3.6 degrees apart.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    // The weights keep the turning speed even. At theta 90 degrees and t 0.5 both are about 0.707,
    // which gives a unit result.
    const float wa = std::sin((1 - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also avoids dividing by zero below.
    if (angle <= 0.0f) return to;
    // The step becomes a share of the whole turn: 30 of 90 degrees is t = 1/3. The cap stops at
    // `to`, and Slerp's clamp turns a negative step into no movement.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// ---------------------------------------------------------------- Matrix4
Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // Normalized because the formulas below are a pure rotation only for a unit quaternion;
    // otherwise they would add scaling of their own.
    const Quaternion q = r.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4 out;
    // Each of the first three columns is a rotated axis times its scale, so points are scaled,
    // then rotated, then moved. The first index is the column: m[0][1] here is the element called
    // m10 in EulerAngles.
    out.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    out.m[0][1] = (2 * (xy + wz)) * s.x;
    out.m[0][2] = (2 * (xz - wy)) * s.x;
    out.m[0][3] = 0;
    out.m[1][0] = (2 * (xy - wz)) * s.y;
    out.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    out.m[1][2] = (2 * (yz + wx)) * s.y;
    out.m[1][3] = 0;
    out.m[2][0] = (2 * (xz + wy)) * s.z;
    out.m[2][1] = (2 * (yz - wx)) * s.z;
    out.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    out.m[2][3] = 0;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

Matrix4 Matrix4::Translation(Vector3 t) {
    // Only the last column is written, so the result is a pure translation only if a default
    // Matrix4 is the identity. Orthographic relies on the same for the elements it leaves alone.
    Matrix4 out;
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    return out;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Cotangent of half the vertical field of view: 90 degrees gives 1, and smaller angles enlarge
    // the image.
    const float f = 1.0f / std::tan(fovYDegrees * math::kDeg2Rad * 0.5f);
    Matrix4 out;
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    out.m[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    // Puts -z into w, so the later division shrinks what is farther along the negative z axis.
    // After it, z = -nearPlane lands at -1 and z = -farPlane at 1; the planes must differ and
    // aspect must not be 0.
    out.m[2][3] = -1.0f;
    out.m[3][2] = (2.0f * farPlane * nearPlane) / (nearPlane - farPlane);
    out.m[3][3] = 0.0f;
    return out;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
    Matrix4 out;
    // Scale and offset map each range onto -1 to 1. With left 0 and right 800 they are 0.0025 and
    // -1, so x = 400 lands at 0. Opposite edges must differ.
    out.m[0][0] = 2.0f / (right - left);
    out.m[1][1] = 2.0f / (top - bottom);
    out.m[2][2] = -2.0f / (farPlane - nearPlane);
    out.m[3][0] = -(right + left) / (right - left);
    out.m[3][1] = -(top + bottom) / (top - bottom);
    out.m[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            // Column c of the result is this matrix applied to column c of `o`. Writing into a
            // separate matrix lets either operand be assigned the result.
            for (int k = 0; k < 4; ++k) sum += m[k][r] * o.m[c][k];
            out.m[c][r] = sum;
        }
    }
    return out;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float v[4];
    MultiplyPoint4(p, v);
    // Divides by w only where a projection changed it. At w = 0 there is no finite point, and the
    // undivided coordinates are returned.
    if (v[3] != 0.0f && v[3] != 1.0f) return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    return {v[0], v[1], v[2]};
}

void Matrix4::MultiplyPoint4(Vector3 p, float out[4]) const {
    // The point's own w counts as 1, which is why the translation column is added whole.
    for (int r = 0; r < 4; ++r) out[r] = m[0][r] * p.x + m[1][r] * p.y + m[2][r] * p.z + m[3][r];
}

// Leaves out the translation column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out.m[c][r] = m[r][c];
    return out;
}

Matrix4 Matrix4::Inverse() const {
    // Cofactor expansion on the flat column-major array.
    const float* a = &m[0][0];
    float inv[16];
    // Flat index is column * 4 + row. inv collects the signed 3x3 minors already transposed, so
    // dividing them by the determinant gives the inverse.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first stored column, reusing the four minors that belong to it.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 out;
    // A matrix that cannot be inverted yields a default-constructed one, with no other signal to
    // the caller. The bound is absolute: a uniform scale of 1e-7 has determinant 1e-21 and falls
    // under it.
    if (std::fabs(det) < 1e-20f) return out;
    det = 1.0f / det;
    float* o = &out.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] * det;
    return out;
}

// ---------------------------------------------------------------- Smoothing and rounding
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), the decay of a critically damped spring over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the speed by pretending the target is no farther away than maxSpeed covers in
    // smoothTime.
    change = math::Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    // The caller must keep velocity between calls. From 0 to 10 at rest, with smoothTime 1,
    // deltaTime 0.1 and ample maxSpeed, e is about 0.819, velocity becomes about 3.28 and the
    // result about 0.17.
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the result has passed the real target, seen from the side it started on; it then
    // stops there. The velocity comes out as 0, and the deltaTime test avoids 0/0.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

double RoundHalfEven(double v) {
    // nearbyint follows the current rounding mode; the default is to nearest, ties to even.
    const int previous = std::fegetround();
    if (previous != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    // The rounding mode belongs to the whole thread, so it is put back for other code. Ties go to
    // the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (previous != FE_TONEAREST) std::fesetround(previous);
    return r;
}

float RoundToCents(float x) {
    // Multiplying in float can round a value onto a tie: 1.015f is slightly below 1.015 but scales
    // to exactly 101.5, which rounds to 102 and gives 1.02.
    const float scaled = x * 100.0f;
    return static_cast<float>(RoundHalfEven(static_cast<double>(scaled)) / 100.0);
}

float RoundDecimalsHalfEven(float x, int decimals) {
    double p = 1.0;
    for (int i = 0; i < decimals; ++i) p *= 10.0;
    // Scales in double, unlike RoundToCents, so the two can differ: 1.015f with 2 decimals stays
    // just under 101.5 and gives 1.01. Zero or negative decimals leave p at 1 and round to a whole
    // number.
    return static_cast<float>(RoundHalfEven(static_cast<double>(x) * p) / p);
}

}  // namespace engine
