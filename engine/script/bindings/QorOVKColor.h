#pragma once
// The colour value of task scripts and reflected data: four float channels,
// any values allowed. Its JSON text is an array of four numbers with six
// decimals ("[1.000000, 0.500000, 0.000000, 1.000000]", whatever the locale);
// its binary form is the four channels' bit patterns, 16 bytes little-endian,
// so every value, -0 and NaN included, reads back bit for bit.

#include "engine/core/QorOVKDeclare.h"

class QorOVKColor {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    // A new value is black with alpha 0.
    static constexpr bool kOVKZeroedValue = true;

    float mR;
    float mG;
    float mB;
    float mA;
};
