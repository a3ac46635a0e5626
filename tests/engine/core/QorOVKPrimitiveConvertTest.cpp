#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

namespace {

// A reflected class: neither numeric nor Bool.
class ConvertSample {
public:
    int32_t mValue = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

} // namespace

class ConvertSample::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<ConvertSample> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::ConvertSample") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(ConvertSample)

namespace {

class OVKPrimitiveConvert : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

template <class T> QorOVKTypeInfo* info() {
    return &T::getOVKStaticTypeInfo();
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Converts one source element given by its bits and returns the destination's
// bits; bytes past the destination's width must stay untouched.
uint64_t convertBits(QorOVKTypeInfo* declared, QorOVKTypeInfo* stored, uint64_t bits) {
    unsigned char out[16];
    std::memset(out, 0xCC, sizeof out);
    getOVKConvertFunc(declared, stored)(out, &bits);
    const uint32_t width = declared->getSize();
    for (uint32_t i = width; i < sizeof out; ++i) EXPECT_EQ(out[i], 0xCC) << "wrote past the element";
    uint64_t result = 0;
    std::memcpy(&result, out, width);
    return result;
}

uint64_t floatBits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST_F(OVKPrimitiveConvert, LookupByTypeInfoFollowsTheTable) {
    struct Case {
        QorOVKTypeInfo* declared;
        QorOVKTypeInfo* stored;
        uint64_t bits;
        uint64_t expected;
    };
    const Case cases[] = {
        {info<OVKUInt32>(), info<OVKFloat32>(), floatBits(-1.5f), 4294967295u},
        {info<OVKUInt32>(), info<OVKFloat32>(), floatBits(3.0e9f), 3000000000u},
        {info<OVKSInt32>(), info<OVKFloat32>(), floatBits(3.0e9f), 0x80000000u},
        {info<OVKUInt8>(), info<OVKFloat32>(), floatBits(kNaN), 0},
        {info<OVKUInt64>(), info<OVKFloat32>(), floatBits(2.5e19f), 9223372036854775808u},
        {info<OVKSInt32>(), info<OVKFloat32>(), floatBits(-1.5f), 0xFFFFFFFFu},
        {info<OVKUInt16>(), info<OVKSInt8>(), 0xFF, 65535},
        {info<OVKUInt8>(), info<OVKUInt32>(), 300, 44},
        {info<OVKUInt64>(), info<OVKSInt32>(), 0xFFFFFFFF, ~uint64_t{0}},
        {info<OVKFloat32>(), info<OVKSInt32>(), 16777217, floatBits(16777216.0f)},
        // Bool converts as UInt8 on either side: 2.0 stays the byte 2.
        {info<OVKBool>(), info<OVKFloat32>(), floatBits(2.0f), 2},
        {info<OVKSInt16>(), info<OVKBool>(), 0xFF, 255},
        // Any other type too.
        {info<OVKSInt16>(), info<OVKVoid>(), 0xFF, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.declared->getNameText() << " from " << c.stored->getNameText());
        EXPECT_EQ(convertBits(c.declared, c.stored, c.bits), c.expected);
    }
    // The keyword alias names the same type info, and so the same routine.
    EXPECT_EQ(getOVKConvertFunc(findOVKTypeInfo("sint32"), findOVKTypeInfo("float32")),
              getOVKConvertFunc(OVKBasicKind::SInt32, OVKBasicKind::Float32));
    EXPECT_EQ(getOVKConvertFunc(info<ConvertSample>(), info<OVKFloat32>()),
              getOVKConvertFunc(OVKBasicKind::UInt8, OVKBasicKind::Float32));
    EXPECT_EQ(getOVKConvertFunc(nullptr, info<OVKSInt64>()),
              getOVKConvertFunc(OVKBasicKind::UInt8, OVKBasicKind::SInt64));
}

template <class T>
void writeAll(QorSharedBufferBase& buffer, std::initializer_list<typename T::Native> values) {
    for (typename T::Native v : values) info<T>()->writeBinary(&v, buffer);
}

TEST_F(OVKPrimitiveConvert, ConvertedReadStepsBothSidesByTheirOwnWidths) {
    QorSharedBuffer buffer;
    const uint8_t lead = 0xAA;
    buffer.append(&lead, 1);
    writeAll<OVKSInt32>(buffer, {-3, 7, 100000});

    // A member changed from sint32 to float32 still loads.
    float floats[3] = {};
    uint32_t cursor = 1;
    EXPECT_TRUE(readOVKConvertedElements(*info<OVKFloat32>(), floats, *info<OVKSInt32>(), 3, buffer, cursor));
    EXPECT_EQ(cursor, 13u);
    EXPECT_EQ(floats[0], -3.0f);
    EXPECT_EQ(floats[1], 7.0f);
    EXPECT_EQ(floats[2], 100000.0f);

    // Narrower declared elements: 100000 keeps its low 16 bits.
    int16_t shorts[3] = {};
    cursor = 1;
    EXPECT_TRUE(readOVKConvertedElements(*info<OVKSInt16>(), shorts, *info<OVKSInt32>(), 3, buffer, cursor));
    EXPECT_EQ(shorts[0], -3);
    EXPECT_EQ(shorts[1], 7);
    EXPECT_EQ(shorts[2], static_cast<int16_t>(100000 & 0xFFFF));

    // Stored data that ends early converts what is there and leaves the rest.
    uint64_t wide[4] = {9, 9, 9, 9};
    cursor = 5;
    EXPECT_FALSE(readOVKConvertedElements(*info<OVKUInt64>(), wide, *info<OVKSInt32>(), 4, buffer, cursor));
    EXPECT_EQ(cursor, 13u);
    EXPECT_EQ(wide[0], 7u);
    EXPECT_EQ(wide[1], 100000u);
    EXPECT_EQ(wide[2], 9u);
    EXPECT_EQ(wide[3], 9u);
}

TEST_F(OVKPrimitiveConvert, TypesWithoutConversionKeepTheMember) {
    QorSharedBuffer buffer;
    writeAll<OVKSInt32>(buffer, {5, 6});

    // A class member stored as numbers: the numbers are passed over.
    ConvertSample samples[2];
    samples[0].mValue = 41;
    samples[1].mValue = 42;
    uint32_t cursor = 0;
    EXPECT_FALSE(
        readOVKConvertedElements(*info<ConvertSample>(), samples, *info<OVKSInt32>(), 2, buffer, cursor));
    EXPECT_EQ(cursor, 8u);
    EXPECT_EQ(samples[0].mValue, 41);
    EXPECT_EQ(samples[1].mValue, 42);

    // A stored type without a binary form reads nothing.
    float number = 1.5f;
    cursor = 0;
    EXPECT_FALSE(readOVKConvertedElements(*info<OVKFloat32>(), &number, *info<OVKVoid>(), 1, buffer, cursor));
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(number, 1.5f);
}

TEST_F(OVKPrimitiveConvert, AssignmentOfBoolAndVoid) {
    QorOVKTypeInfo* boolType = info<OVKBool>();
    QorOVKVariableStack stack;
    uint8_t left = 0;
    auto* right = static_cast<uint8_t*>(boolType->newValue());
    *right = 1;
    stack.push(QorOVKVariable{boolType, 1, 0, &left, 1});
    stack.push(QorOVKVariable{boolType, 1, 0, right, 0}); // an owned temporary
    const QorOVKOperatorEntry* assign = boolType->findOperator(OVKOpAssign, boolType->getNameHash());
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->mResultTypeHash, boolType->getNameHash());
    EXPECT_TRUE(assign->mCallback(stack, nullptr));
    EXPECT_EQ(left, 1);
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.at(0).mData, &left);
    stack.clear();
    boolType->deleteValue(right);

    // Void copies nothing but still takes its right operand.
    QorOVKTypeInfo* voidType = info<OVKVoid>();
    char a = 'a', b = 'b';
    stack.push(QorOVKVariable{voidType, 1, 0, &a, 1});
    stack.push(QorOVKVariable{voidType, 1, 0, &b, 1});
    EXPECT_TRUE(voidType->findOperator(OVKOpAssign, voidType->getNameHash())->mCallback(stack, nullptr));
    EXPECT_EQ(a, 'a');
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.at(0).mData, &a);
    EXPECT_EQ(boolType->findOperator(OVKOpSelect, 0)->mCallback, &selectOVKOperand);
}

} // namespace
