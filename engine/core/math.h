// Math: vectors, quaternions, colours, matrices and the scalar helpers the game uses.
//
// Coordinates: Y up, left-handed, +Z forward, +X right. Yaw (rotation about +Y) grows clockwise
// seen from above. Euler angles are in degrees and apply Z, then X, then Y; angles read back lie in
// [0, 360). The renderer alone converts to a right-handed clip space.
//
// [SECTION] Scalars   [SECTION] Vector2   [SECTION] Vector3   [SECTION] Vector4 / Color
// [SECTION] Quaternion   [SECTION] Matrix4   [SECTION] Smoothing and rounding
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// ---------------------------------------------------------------- [SECTION] Scalars
namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// Interpolates from a to b by t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Fraction of the way v lies from a to b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b, float tolerance = 1e-5f) {
    return std::fabs(a - b) <= tolerance;
}
// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float degrees);
// Wraps an angle in degrees into (-180, 180].
float WrapAngle180(float degrees);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
}  // namespace math

// ---------------------------------------------------------------- [SECTION] Vector2
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float Length() const { return std::sqrt(x * x + y * y); }
    float SqrLength() const { return x * x + y * y; }
    Vector2 Normalized() const {
        const float l = Length();
        return l > math::kEpsilon ? Vector2{x / l, y / l} : Vector2{};
    }
    // Scales the vector down to `maxLength` when it is longer; shorter vectors are unchanged.
    Vector2 ClampedLength(float maxLength) const {
        const float l2 = SqrLength();
        if (l2 > maxLength * maxLength) {
            const float l = std::sqrt(l2);
            return {x / l * maxLength, y / l * maxLength};
        }
        return *this;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
inline float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Length();
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = math::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// ---------------------------------------------------------------- [SECTION] Vector3
struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrLength() const { return x * x + y * y + z * z; }
    // The unit vector in this direction; the zero vector when the length is at most 1e-5.
    Vector3 Normalized() const {
        const float l = Length();
        return l > math::kEpsilon ? Vector3{x / l, y / l, z / l} : Vector3{};
    }
    Vector3 Horizontal() const { return {x, 0.0f, z}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
inline float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Length();
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = math::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Unsigned angle between two directions in degrees.
float Angle(Vector3 a, Vector3 b);

// ---------------------------------------------------------------- [SECTION] Vector4 / Color
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0..255 channels.
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};
// Blends all four channels from a to b by t clamped to [0, 1].
inline Color Lerp(Color a, Color b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// ---------------------------------------------------------------- [SECTION] Quaternion
struct Quaternion {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation of `degrees` about `axis` (any length > 0).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Euler angles in degrees, applied Z, then X, then Y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // The rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};
float Dot(Quaternion a, Quaternion b);
// Angle in degrees between two rotations.
float Angle(Quaternion a, Quaternion b);
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// ---------------------------------------------------------------- [SECTION] Matrix4
// Column-major 4x4 matrix (m[column][row]) acting on column vectors.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4 Translation(Vector3 t);
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Transforms (x, y, z, 1) and returns all four components.
    void MultiplyPoint4(Vector3 p, float out[4]) const;
    Matrix4 Inverse() const;
    Matrix4 Transposed() const;
};

// A half-line; `direction` is normalised by whoever builds it.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// ---------------------------------------------------------------- [SECTION] Smoothing and rounding
// Critically damped smoothing towards `target`. omega = 2 / smoothTime, x = omega * dt,
// e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3); the result never overshoots the target: on overshoot it
// is the target and velocity = (result - target) / dt. `maxSpeed` limits the change per second
// (infinity for none). `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);
// Money to whole cents: x * 100 (single precision) rounded halves to even, then / 100.
// 0.125 -> 0.12, 0.375 -> 0.38.
float RoundToCents(float x);
// Rounds to `decimals` places with halves to even (3 decimals for the player's speed).
float RoundDecimalsHalfEven(float x, int decimals);

}  // namespace engine
