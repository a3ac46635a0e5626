#include "engine/script/QorOVKValueText.h"

#include <gtest/gtest.h>

#include <limits>

using K = OVKBasicKind;

namespace {

std::string valueText(K kind, uint64_t bits) {
    std::string out = "  "; // an indentation the writer must keep
    appendOVKValueText(out, kind, &bits);
    EXPECT_EQ(out.substr(0, 2), "  ");
    return out.substr(2);
}

std::string floatText(float v, int decimals) {
    std::string out;
    appendOVKFloatText(out, v, decimals);
    return out;
}

template <class T> T readText(K kind, std::string_view text) {
    T value{};
    readOVKValueText(kind, &value, text);
    return value;
}

uint64_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

} // namespace

TEST(QorOVKValueText, WritesEachKindsJsonText) {
    struct Case {
        K kind;
        uint64_t bits;
        const char* text;
    };
    const Case cases[] = {
        {K::SInt8, 0xFB, "-5"},
        {K::UInt8, 251, "251"},
        {K::Bool, 1, "1"},
        {K::Bool, 2, "2"},
        {K::UInt16, 0xFFFF, "65535"},
        {K::SInt16, 0x8000, "-32768"},
        {K::UInt32, 4294967295u, "4294967295"},
        {K::SInt32, 0xFFFFFFFF, "-1"},
        {K::UInt64, ~uint64_t{0}, "-1"},
        {K::SInt64, uint64_t{1} << 63, "-9223372036854775808"},
        {K::SInt64, 0, "0"},
        {K::Float32, bitsOf(-0.25f), "-0.2500"},
        {K::Float32, bitsOf(2.675f), "2.6749"},
        {K::Float32, bitsOf(1.5f), "1.5000"},
        {K::Float32, bitsOf(-0.0f), "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(valueText(c.kind, c.bits), c.text);
    }
}

TEST(QorOVKValueText, FloatDecimalsAreCutInSinglePrecision) {
    EXPECT_EQ(floatText(123.456f, 10), "123.4560012817");
    EXPECT_EQ(floatText(0.1f, 10), "0.1000000000");
    EXPECT_EQ(floatText(-0.5f, 10), "-0.5000000000");
    EXPECT_EQ(floatText(3.0f, 0), "3.");
    EXPECT_EQ(floatText(0.99999994f, 4), "0.9999");
    // Beyond the integer range the text is pinned, never an undefined cast.
    EXPECT_EQ(floatText(3.0e9f, 4), "2147483647.0000");
    EXPECT_EQ(floatText(-std::numeric_limits<float>::infinity(), 2), "-2147483647.00");
    EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN(), 1), "2147483647.0");
}

TEST(QorOVKValueText, ParsesIntegersUpToThePoint) {
    struct Case {
        const char* text;
        int64_t value;
    };
    const Case cases[] = {
        {"12.5", 12},
        {"-7", -7},
        {"12a", 0},
        {"1.x", 0},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"+1", 0},
        {"18446744073709551615", -1},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(parseOVKInteger(c.text), c.value) << c.text;
}

TEST(QorOVKValueText, ParsesFloatsDigitByDigit) {
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"-2.25", -2.25f}, {".5", 0.5f},  {"3x", 0.0f},  {"3", 3.0f},
        {"1.2.3", 0.0f},   {"abc", 0.0f}, {"1e5", 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(parseOVKFloat(c.text), c.value) << c.text;
}

TEST(QorOVKValueText, ReadsValuesFromText) {
    EXPECT_EQ(readText<uint8_t>(K::UInt8, "300"), 44);
    EXPECT_EQ(readText<int32_t>(K::SInt32, "2.9"), 2);
    EXPECT_EQ(readText<uint8_t>(K::UInt8, "abc"), 0);
    EXPECT_EQ(readText<uint16_t>(K::UInt16, "-1"), 65535);
    EXPECT_EQ(readText<float>(K::Float32, "abc"), 0.0f);
    EXPECT_EQ(readText<float>(K::Float32, "3"), 3.0f);
    EXPECT_EQ(readText<uint8_t>(K::Bool, "1"), 1);
    EXPECT_EQ(readText<uint8_t>(K::Bool, "0"), 0);
    EXPECT_EQ(readText<uint8_t>(K::Bool, "256"), 1); // not cut to a byte first
    // UInt64 written as "-1" reads back to the same bits.
    EXPECT_EQ(readText<uint64_t>(K::UInt64, valueText(K::UInt64, ~uint64_t{0})), ~uint64_t{0});
    float f = 0;
    storeOVKValueInteger(K::Float32, &f, 7);
    EXPECT_EQ(f, 7.0f);
}
