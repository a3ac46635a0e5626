#pragma once
// A colour of four floats: red, green, blue and alpha, in this order.

struct QorColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const QorColor&) const = default;
};
