#include "engine/core/QorOVKValueText.h"

#include "engine/core/QorString.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

using K = OVKBasicKind;

namespace {

std::string valueText(K kind, uint64_t bits) {
    QorString out("  "); // an indentation the writer must keep
    appendOVKValueText(out, kind, &bits);
    const std::string text = out.getText();
    EXPECT_EQ(text.substr(0, 2), "  ");
    return text.substr(2);
}

template <class T> T readValue(K kind, const QorString& scalar) {
    T value{};
    readOVKValueText(kind, &value, scalar);
    return value;
}

uint64_t bitsOf(float f) {
    return std::bit_cast<uint32_t>(f);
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

TEST(QorOVKValueText, ReadsTextScalars) {
    EXPECT_EQ(readValue<uint8_t>(K::UInt8, "300"), 44);
    EXPECT_EQ(readValue<int32_t>(K::SInt32, "2.9"), 2);
    EXPECT_EQ(readValue<uint8_t>(K::UInt8, "abc"), 0);
    EXPECT_EQ(readValue<uint16_t>(K::UInt16, "-1"), 65535);
    EXPECT_EQ(readValue<float>(K::Float32, "abc"), 0.0f);
    EXPECT_EQ(readValue<float>(K::Float32, "3"), 3.0f);
    // The parser keeps true and false as the texts 1 and 0.
    EXPECT_EQ(readValue<uint8_t>(K::Bool, "1"), 1);
    EXPECT_EQ(readValue<uint8_t>(K::Bool, "0"), 0);
    EXPECT_EQ(readValue<uint8_t>(K::Bool, "256"), 1); // not cut to a byte first
    // UInt64 written as "-1" reads back to the same bits.
    EXPECT_EQ(readValue<uint64_t>(K::UInt64, valueText(K::UInt64, ~uint64_t{0}).c_str()), ~uint64_t{0});
}

TEST(QorOVKValueText, ReadsNumberScalars) {
    EXPECT_EQ(readValue<float>(K::Float32, QorString(int64_t{7})), 7.0f);
    EXPECT_EQ(readValue<int16_t>(K::SInt16, QorString(-2.75f)), -2);
    EXPECT_EQ(readValue<uint32_t>(K::UInt32, QorString(int64_t{0x100000001})), 1u);
    // A float read into Float32 is taken as it is, not through its text.
    EXPECT_EQ(readValue<float>(K::Float32, QorString(0.123456f)), 0.123456f);
}
