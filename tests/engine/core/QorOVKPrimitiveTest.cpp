#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

class OVKPrimitive : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

template <class T> std::string text(typename T::Native value, const char* prefix = "", const char* out = "") {
    QorString written(out);
    T::getOVKStaticTypeInfo().mToTextFn(&value, written, QorString(prefix));
    return written.getText();
}

TEST_F(OVKPrimitive, TextForms) {
    EXPECT_EQ(text<OVKSInt8>(-1), "-1");
    EXPECT_EQ(text<OVKUInt8>(255), "255");
    EXPECT_EQ(text<OVKUInt16>(65535), "65535");
    EXPECT_EQ(text<OVKSInt16>(-32768), "-32768");
    EXPECT_EQ(text<OVKUInt32>(4294967295u), "4294967295");
    EXPECT_EQ(text<OVKSInt32>(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(text<OVKUInt64>(~uint64_t{0}), "-1"); // the bits read as signed
    EXPECT_EQ(text<OVKSInt64>(-5), "-5");
    EXPECT_EQ(text<OVKSInt64>(-5, "x="), "x=-5");
    EXPECT_EQ(text<OVKSInt32>(7, ", ", "[1"), "[1, 7"); // appended to what is there
    EXPECT_EQ(text<OVKBool>(1), "1");
    EXPECT_EQ(text<OVKBool>(2), "2"); // the byte as it is
    EXPECT_EQ(text<OVKFloat32>(1.5f), "1.5000");
    EXPECT_EQ(text<OVKFloat32>(-0.25f), "-0.2500");
    EXPECT_EQ(text<OVKFloat32>(2.675f), "2.6749"); // cut, not rounded
    EXPECT_EQ(OVKVoid::getOVKStaticTypeInfo().mToTextFn, nullptr);
}

template <class T> typename T::Native readJSON(const QorString& scalar) {
    typename T::Native value{};
    std::memset(&value, 0x5A, sizeof value);
    QorJSONValue::SPtr json(new QorJSONValue(QorString(), scalar));
    T::getOVKStaticTypeInfo().mReadJSONFn(&value, *json);
    return value;
}

TEST_F(OVKPrimitive, JsonForms) {
    EXPECT_EQ(readJSON<OVKUInt8>("300"), 44);
    EXPECT_EQ(readJSON<OVKUInt16>("-1"), 65535);
    EXPECT_EQ(readJSON<OVKSInt32>("2.9"), 2); // the integer stops at the point
    EXPECT_EQ(readJSON<OVKSInt32>("null"), 0);
    EXPECT_EQ(readJSON<OVKUInt64>("-1"), ~uint64_t{0}); // reads back what it writes
    EXPECT_EQ(readJSON<OVKSInt64>("-9000000000"), -9000000000);
    EXPECT_EQ(readJSON<OVKSInt32>(QorString(int64_t{-7})), -7); // an integer form only
    EXPECT_EQ(readJSON<OVKBool>("7"), 1);
    EXPECT_EQ(readJSON<OVKBool>("1"), 1); // the literal true
    EXPECT_EQ(readJSON<OVKBool>("0"), 0);
    EXPECT_EQ(readJSON<OVKBool>("null"), 0);
    EXPECT_EQ(readJSON<OVKBool>("abc"), 0);
    EXPECT_EQ(readJSON<OVKFloat32>("2.5"), 2.5f);
    EXPECT_EQ(readJSON<OVKFloat32>("-.5"), -0.5f);
    EXPECT_EQ(readJSON<OVKFloat32>("1e5"), 0.0f);
    EXPECT_EQ(readJSON<OVKFloat32>("abc"), 0.0f);
    EXPECT_EQ(readJSON<OVKFloat32>(QorString(int64_t{3})), 3.0f);
    EXPECT_EQ(OVKVoid::getOVKStaticTypeInfo().mReadJSONFn, nullptr);
}

TEST_F(OVKPrimitive, ValuesReadFromTextAndWriteBack) {
    int32_t values[2] = {0, 0};
    const QorOVKVariable variable{&OVKSInt32::getOVKStaticTypeInfo(), 2, 1, values, 1};
    variable.fromText("-42");
    EXPECT_EQ(values[0], -42); // the first value, whatever the index
    QorString out;
    variable.toText(out);
    EXPECT_STREQ(out.getText(), "-42");

    float number = 0;
    const QorOVKVariable floatVariable{&OVKFloat32::getOVKStaticTypeInfo(), 1, 0, &number, 1};
    floatVariable.fromText("1.5");
    floatVariable.toText(out);
    EXPECT_STREQ(out.getText(), "1.5000");

    // No value, or no reader: nothing happens.
    QorOVKVariable{&OVKSInt32::getOVKStaticTypeInfo(), 0, 0, values, 1}.fromText("7");
    EXPECT_EQ(values[0], -42);
    char nothing = 3;
    QorOVKVariable{&OVKVoid::getOVKStaticTypeInfo(), 1, 0, &nothing, 1}.fromText("7");
    EXPECT_EQ(nothing, 3);
}

TEST_F(OVKPrimitive, GenericJsonFormsUseTheValueHooks) {
    const QorOVKTypeInfo& u64 = OVKUInt64::getOVKStaticTypeInfo();
    const uint64_t max = ~uint64_t{0};
    QorString out("[");
    u64.writeJSON(&max, out, QorString("  "));
    EXPECT_STREQ(out.getText(), "[  -1");

    uint64_t back = 0;
    QorJSONValue::SPtr json(new QorJSONValue(QorString(), QorString("-1")));
    u64.readJSON(&back, *json);
    EXPECT_EQ(back, max);

    // Void has no value form: it writes the object form of a type without
    // members, and a bare value is not an object form, so nothing is read.
    char nothing = 7;
    out = "";
    OVKVoid::getOVKStaticTypeInfo().writeJSON(&nothing, out, QorString("  "));
    EXPECT_STREQ(out.getText(),
                 "  {\n  \t\"TypeName\":\"OVKVoid\",\n  \t\"MemberList\":\n  \t{\n  \t}\n  }\n");
    OVKVoid::getOVKStaticTypeInfo().readJSON(&nothing, *json);
    EXPECT_EQ(nothing, 7);
}

template <class T> void writeBinary(QorSharedBufferBase& buffer, typename T::Native value) {
    T::getOVKStaticTypeInfo().writeBinary(&value, buffer);
}

TEST_F(OVKPrimitive, BinaryFormsGrowTheBufferByPowersOfTwo) {
    QorSharedBuffer buffer;
    writeBinary<OVKUInt16>(buffer, 0x1234);
    EXPECT_EQ(buffer.getSize(), 2u);
    EXPECT_EQ(buffer.getCapacity(), 4u);
    writeBinary<OVKUInt32>(buffer, 0xA1B2C3D4);
    EXPECT_EQ(buffer.getSize(), 6u);
    EXPECT_EQ(buffer.getCapacity(), 8u);
    writeBinary<OVKSInt16>(buffer, -2);
    EXPECT_EQ(buffer.getSize(), 8u);
    EXPECT_EQ(buffer.getCapacity(), 16u);
    const uint8_t expected[8] = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0xFE, 0xFF};
    EXPECT_EQ(std::memcmp(buffer.getData(), expected, 8), 0);

    // Read back from anywhere; the cursor moves by the type's width.
    uint32_t cursor = 3;
    int16_t middle = 0;
    OVKSInt16::getOVKStaticTypeInfo().readBinary(&middle, buffer, cursor);
    EXPECT_EQ(cursor, 5u);
    EXPECT_EQ(static_cast<uint16_t>(middle), 0xB2C3);
    cursor = 2;
    uint32_t word = 0;
    OVKUInt32::getOVKStaticTypeInfo().readBinary(&word, buffer, cursor);
    EXPECT_EQ(word, 0xA1B2C3D4u);
    EXPECT_EQ(cursor, 6u);

    // Past the end nothing is read and the cursor stays.
    cursor = 6;
    OVKUInt32::getOVKStaticTypeInfo().readBinary(&word, buffer, cursor);
    EXPECT_EQ(word, 0xA1B2C3D4u);
    EXPECT_EQ(cursor, 6u);

    // OVKVoid has no value form of its own: like any type without members it
    // writes the bare 20-byte record header.
    uint8_t dummy = 0;
    OVKVoid::getOVKStaticTypeInfo().writeBinary(&dummy, buffer);
    EXPECT_EQ(buffer.getSize(), 28u);
    EXPECT_EQ(buffer.getData()[8], 1); // the layout version

    // A bool byte is kept as it is.
    writeBinary<OVKBool>(buffer, 2);
    cursor = 28;
    uint8_t flag = 0;
    OVKBool::getOVKStaticTypeInfo().readBinary(&flag, buffer, cursor);
    EXPECT_EQ(flag, 2);
}

TEST_F(OVKPrimitive, BufferCapacityFollowsTheSize) {
    QorSharedBuffer sized(10);
    EXPECT_EQ(sized.getCapacity(), 10u);
    for (uint8_t i = 0; i < 10; ++i) sized.getData()[i] = i;
    writeBinary<OVKUInt16>(sized, 0xBEEF);
    EXPECT_EQ(sized.getSize(), 12u);
    EXPECT_EQ(sized.getCapacity(), 16u);
    for (uint8_t i = 0; i < 10; ++i) EXPECT_EQ(sized.getData()[i], i);

    QorSharedBuffer buffer;
    buffer.resize(5);
    EXPECT_EQ(buffer.getCapacity(), 8u);
    uint8_t* data = buffer.getData();
    buffer.resize(5);
    buffer.resize(7);
    EXPECT_EQ(buffer.getData(), data); // the same power of two keeps the array
    buffer.resize(1);
    EXPECT_EQ(buffer.getCapacity(), 2u); // shrinking reallocates too
    buffer.resize(8);
    EXPECT_EQ(buffer.getCapacity(), 16u);
    buffer.resize(0);
    EXPECT_EQ(buffer.getCapacity(), 0u);
    EXPECT_EQ(buffer.getData(), nullptr);
    EXPECT_EQ(buffer.getSize(), 0u);

    // Writing inside the buffer keeps its size; beyond it, the size grows.
    buffer.append("abcd", 4);
    buffer.writeAt("XY", 2, 1);
    EXPECT_EQ(buffer.getSize(), 4u);
    buffer.writeAt("Z", 1, 5);
    EXPECT_EQ(buffer.getSize(), 6u);
    char out[3] = {};
    EXPECT_TRUE(buffer.readAt(0, out, 3));
    EXPECT_STREQ(std::string(out, 3).c_str(), "aXY");
    EXPECT_FALSE(buffer.readAt(4, out, 3));
}

TEST_F(OVKPrimitive, BufferSizesPast2To31FailLoudly) {
    QorSharedBuffer buffer;
    EXPECT_THROW(buffer.resize(0x80000000u), std::length_error);
    EXPECT_THROW(buffer.writeAt("x", 1, QorSharedBufferBase::kMaxSize), std::length_error);
    EXPECT_THROW(buffer.writeAt("x", 2, 0xFFFFFFFFu), std::length_error);
    EXPECT_EQ(buffer.getSize(), 0u);
    EXPECT_EQ(buffer.getData(), nullptr);
}

} // namespace
