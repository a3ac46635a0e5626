#include "engine/core/QorOVKConvert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using K = OVKBasicKind;

namespace {

int widthOf(K kind) {
    switch (kind) {
    case K::UInt8:
    case K::SInt8:
    case K::Bool:
        return 1;
    case K::UInt16:
    case K::SInt16:
        return 2;
    case K::UInt32:
    case K::SInt32:
    case K::Float32:
        return 4;
    case K::UInt64:
    case K::SInt64:
        return 8;
    }
    return 0;
}

// Converts the source element given by its bits (little-endian, low `width`
// bytes) and returns the destination's bits. Bytes past the destination's
// width must stay untouched.
uint64_t convertBits(K dst, K src, uint64_t srcBits) {
    unsigned char out[16];
    std::memset(out, 0xCC, sizeof out);
    getOVKConvertFunc(dst, src)(out, &srcBits);
    for (int i = widthOf(dst); i < 16; ++i) EXPECT_EQ(out[i], 0xCC) << "wrote past the element";
    uint64_t bits = 0;
    std::memcpy(&bits, out, static_cast<size_t>(widthOf(dst)));
    return bits;
}

uint64_t floatBits(float f) {
    return std::bit_cast<uint32_t>(f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(QorOVKConvert, FloatToIntegerTruncatesAndSaturatesWithoutUndefinedCasts) {
    struct Case {
        K dst;
        float src;
        uint64_t expected; // destination bits
    };
    const Case cases[] = {
        {K::SInt32, -1.5f, 0xFFFFFFFFu},
        {K::UInt8, -1.5f, 255},
        {K::UInt32, -1.5f, 4294967295u},
        {K::UInt8, 300.7f, 44},
        {K::SInt16, 300.7f, 300},
        {K::SInt32, kNaN, 0x80000000u},
        {K::UInt8, kNaN, 0},
        {K::UInt16, kNaN, 0},
        {K::SInt32, -kInf, 0x80000000u},
        {K::SInt32, -2147483648.0f, 0x80000000u},
        {K::SInt32, 2147483520.0f, 2147483520u},
        // UInt32 alone among the 32-bit destinations truncates through 64 bits.
        {K::UInt32, 3.0e9f, 3000000000u},
        {K::SInt32, 3.0e9f, 0x80000000u},
        {K::SInt64, -1.5f, ~uint64_t{0}},
        {K::SInt64, 1.0e19f, uint64_t{1} << 63},
        {K::UInt64, -1.5f, ~uint64_t{0}},
        {K::UInt64, 1.0e19f, static_cast<uint64_t>(static_cast<double>(1.0e19f))},
        {K::UInt64, 9223372036854775808.0f, uint64_t{1} << 63},
        {K::UInt64, 2.5e19f, 9223372036854775808u},
        {K::UInt64, kNaN, 9223372036854775808u},
        {K::UInt64, kInf, 9223372036854775808u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to kind " << int(c.dst) << " from " << c.src);
        EXPECT_EQ(convertBits(c.dst, K::Float32, floatBits(c.src)), c.expected);
    }
    EXPECT_EQ(static_cast<double>(1.0e19f), 9999999980506447872.0);
}

TEST(QorOVKConvert, IntegersCopyLowBitsOrExtendBySourceSignedness) {
    struct Case {
        K dst;
        K src;
        uint64_t srcBits;
        uint64_t expected;
    };
    const Case cases[] = {
        {K::UInt8, K::SInt8, 0xFF, 255},
        {K::UInt8, K::UInt32, 300, 44},
        {K::SInt8, K::SInt64, 0x1234567890ABCDEFull, 0xEF},
        {K::UInt16, K::SInt8, 0xFF, 65535},
        {K::SInt16, K::UInt8, 255, 255},
        {K::UInt32, K::SInt16, 0xFFFE, 4294967294u},
        {K::UInt64, K::SInt32, 0xFFFFFFFF, ~uint64_t{0}},
        {K::UInt64, K::UInt32, 0xFFFFFFFF, 0xFFFFFFFF},
        {K::SInt64, K::UInt16, 0x8000, 0x8000},
        {K::SInt32, K::UInt64, 0x100000005ull, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to kind " << int(c.dst) << " from kind " << int(c.src));
        EXPECT_EQ(convertBits(c.dst, c.src, c.srcBits), c.expected);
    }
}

TEST(QorOVKConvert, IntegerToFloatRoundsToNearest) {
    struct Case {
        K src;
        uint64_t srcBits;
        float expected;
    };
    const Case cases[] = {
        {K::UInt32, 4294967295u, 4294967296.0f},
        {K::UInt64, ~uint64_t{0}, 18446744073709551616.0f},
        {K::SInt64, ~uint64_t{0}, -1.0f},
        {K::SInt32, 16777217, 16777216.0f},
        {K::SInt8, 0xFF, -1.0f},
        {K::UInt8, 0xFF, 255.0f},
        {K::SInt16, 0x8000, -32768.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from kind " << int(c.src));
        EXPECT_EQ(convertBits(K::Float32, c.src, c.srcBits), floatBits(c.expected));
    }
    // Float to float is a bit copy: a signalling NaN payload survives.
    EXPECT_EQ(convertBits(K::Float32, K::Float32, 0x7FA00001u), 0x7FA00001u);
}

TEST(QorOVKConvert, KindsOutsideTheNineAnswerAsUInt8) {
    EXPECT_EQ(getOVKConvertFunc(K::Bool, K::Float32), getOVKConvertFunc(K::UInt8, K::Float32));
    EXPECT_EQ(getOVKConvertFunc(K::SInt32, K::Bool), getOVKConvertFunc(K::SInt32, K::UInt8));
    EXPECT_EQ(getOVKConvertFunc(-1, 42), getOVKConvertFunc(K::UInt8, K::UInt8));
    // A Bool member stored as Float32 2.0 reads back as the byte 2, not 1.
    EXPECT_EQ(convertBits(K::Bool, K::Float32, floatBits(2.0f)), 2u);
}
