/*
 * Plain value types for 2D maths, colour and rectangles, whose default members make a fresh vector
 * or rectangle all zero and a fresh colour opaque white. Nothing here allocates or keeps shared
 * state, and the equality operators compare floats exactly, with no tolerance.
 */
#pragma once
#include <cmath>

namespace engine {

// A point or direction in world units (y up) or in screen pixels, depending on use.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrLength() const { return x * x + y * y; }
    // Lengths of 1e-6 or less give the zero vector instead of dividing by almost nothing, so the
    // result has length 1 or 0.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // Rotates by degrees counter-clockwise about the view axis.
    Vec2 rotated(float degrees) const {
        // The sine and cosine take radians. Rotating (1, 0) by 90 degrees gives about (0, 1),
        // which is up only where y points up.
        float r = degrees * 3.14159265358979f / 180.f;
        float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: position is the lower-left corner in world space,
// the upper-left in screen space.
struct Rect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    // All four edges count as inside, so a point on the border of two adjoining rectangles is in
    // both.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    // Rectangles that merely touch along an edge or at a corner overlap too.
    constexpr bool overlaps(const Rect& o) const {
        return x <= o.x + o.w && o.x <= x + w && y <= o.y + o.h && o.y <= y + h;
    }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

}  // namespace engine
