#pragma once
// The engine's three-float vector, laid out like D3DX's, zero when default-constructed.

struct QorVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr QorVector3() = default;
    constexpr explicit QorVector3(float s) : x(s), y(s), z(s) {}
    constexpr QorVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
};
