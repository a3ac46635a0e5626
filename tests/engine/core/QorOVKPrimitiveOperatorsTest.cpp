#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using K = OVKBasicKind;

QorOVKTypeInfo& typeOf(K kind) {
    return getOVKPrimitiveTypeInfo(kind);
}

uint32_t idOf(K kind) {
    return typeOf(kind).getNameHash();
}

// Holds the rows one registration call makes, away from the real type infos.
class RowRecorder final : public QorOVKTypeInfoImplBase {
public:
    RowRecorder() : QorOVKTypeInfoImplBase(nullptr, "test::RowRecorder") {}
    void registerOperators() override {}
    void* newValue() const override { return nullptr; }
    void deleteValue(void*) const override {}
    void constructValues(void*, uint32_t) const override {}
    void destructValues(void*, uint32_t) const override {}
    void copyValue(void*, const void*) const override {}
    uint32_t getSize() const override { return 0; }
    uint32_t getAlignedSize() const override { return 0; }
    uint32_t countRows() const {
        uint32_t rows = 0;
        for (uint32_t code = 0; code < kOVKOperatorCodeCount; ++code) rows += getOperators(code).size();
        return rows;
    }
};

// One operand or result: a kind and its value (integers as int64, taken
// through the kind's native type).
struct Value {
    K kind;
    int64_t integer = 0;
    float real = 0.0f;
};
Value u8(int64_t v) {
    return {K::UInt8, v};
}
Value s8(int64_t v) {
    return {K::SInt8, v};
}
Value u16(int64_t v) {
    return {K::UInt16, v};
}
Value s16(int64_t v) {
    return {K::SInt16, v};
}
Value u32(int64_t v) {
    return {K::UInt32, v};
}
Value s32(int64_t v) {
    return {K::SInt32, v};
}
Value u64(uint64_t v) {
    return {K::UInt64, static_cast<int64_t>(v)};
}
Value s64(int64_t v) {
    return {K::SInt64, v};
}
Value f32(float v) {
    return {K::Float32, 0, v};
}
Value boolean(int64_t byte) {
    return {K::Bool, byte};
}

template <class N> void put(void* cell, int64_t v) {
    const N n = static_cast<N>(v);
    std::memcpy(cell, &n, sizeof n);
}
template <class N> int64_t get(const void* cell) {
    N n;
    std::memcpy(&n, cell, sizeof n);
    return static_cast<int64_t>(n);
}

void store(const Value& value, void* cell) {
    switch (value.kind) {
    case K::Bool:
    case K::UInt8:
        return put<uint8_t>(cell, value.integer);
    case K::SInt8:
        return put<int8_t>(cell, value.integer);
    case K::UInt16:
        return put<uint16_t>(cell, value.integer);
    case K::SInt16:
        return put<int16_t>(cell, value.integer);
    case K::UInt32:
        return put<uint32_t>(cell, value.integer);
    case K::SInt32:
        return put<int32_t>(cell, value.integer);
    case K::UInt64:
        return put<uint64_t>(cell, value.integer);
    case K::SInt64:
        return put<int64_t>(cell, value.integer);
    case K::Float32:
        std::memcpy(cell, &value.real, sizeof value.real);
        return;
    }
}

Value fetch(K kind, const void* cell) {
    Value value{kind};
    switch (kind) {
    case K::Bool:
    case K::UInt8:
        value.integer = get<uint8_t>(cell);
        break;
    case K::SInt8:
        value.integer = get<int8_t>(cell);
        break;
    case K::UInt16:
        value.integer = get<uint16_t>(cell);
        break;
    case K::SInt16:
        value.integer = get<int16_t>(cell);
        break;
    case K::UInt32:
        value.integer = get<uint32_t>(cell);
        break;
    case K::SInt32:
        value.integer = get<int32_t>(cell);
        break;
    case K::UInt64:
        value.integer = get<uint64_t>(cell);
        break;
    case K::SInt64:
        value.integer = get<int64_t>(cell);
        break;
    case K::Float32:
        std::memcpy(&value.real, cell, sizeof value.real);
        break;
    }
    return value;
}

K kindOf(const QorOVKTypeInfo* type) {
    for (K kind : {K::Bool, K::UInt8, K::SInt8, K::UInt16, K::SInt16, K::UInt32, K::SInt32, K::UInt64,
                   K::SInt64, K::Float32})
        if (&typeOf(kind) == type) return kind;
    ADD_FAILURE() << "not a primitive type";
    return K::Bool;
}

std::string describe(const Value& v) {
    std::ostringstream out;
    out << static_cast<int>(v.kind) << ':';
    if (v.kind == K::Float32)
        out << v.real << (std::signbit(v.real) ? "(-)" : "");
    else
        out << fetch(v.kind, &v.integer).integer;
    return out.str();
}

// Same kind and value; floats by value and sign, any NaN matching any NaN.
bool same(const Value& a, const Value& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == K::Float32) {
        if (std::isnan(a.real) || std::isnan(b.real)) return std::isnan(a.real) && std::isnan(b.real);
        return a.real == b.real && std::signbit(a.real) == std::signbit(b.real);
    }
    uint64_t ca = 0, cb = 0;
    store(a, &ca);
    store(b, &cb);
    return fetch(a.kind, &ca).integer == fetch(b.kind, &cb).integer;
}

class OVKPrimitiveOperators : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initOVKTypeSystem(); }

    // The left type's callback for the code and key, called on reference
    // entries of the operands; the stack's single remaining entry comes back.
    // Left and right values stay in mLeft and mRight.
    Value run(uint32_t code, const Value& left, const Value* right, uint32_t key) {
        const QorOVKOperatorEntry* entry = typeOf(left.kind).findOperator(code, key);
        if (!entry) {
            ADD_FAILURE() << "no operator " << code << " on " << describe(left);
            return left;
        }
        store(left, &mLeft);
        mStack.push(QorOVKVariable{&typeOf(left.kind), 1, 0, &mLeft, 1});
        if (right) {
            store(*right, &mRight);
            mStack.push(QorOVKVariable{&typeOf(right->kind), 1, 0, &mRight, 1});
        }
        EXPECT_TRUE(entry->mCallback(mStack, &mResult));
        EXPECT_EQ(mStack.getDepth(), 1u);
        const QorOVKVariable& top = mStack.at(0);
        const Value result = fetch(kindOf(top.mTypeInfo), top.mData);
        mTop = top;
        mStack.clear();
        return result;
    }
    Value binary(uint32_t code, const Value& left, const Value& right) {
        return run(code, left, &right, idOf(right.kind));
    }
    Value unary(uint32_t code, const Value& operand) { return run(code, operand, nullptr, 0); }
    Value cast(const Value& operand, K target) { return run(OVKOpCast, operand, nullptr, idOf(target)); }

    QorOVKVariableStack mStack;
    QorOVKVariable mTop;
    uint64_t mLeft = 0;
    uint64_t mRight = 0;
    uint64_t mResult = 0;
};

struct Expected {
    const char* name;
    uint32_t code;
    Value left;
    Value right;
    Value result;
};

} // namespace

// Every left type's rows exactly as the reflection's table lists them, codes
// and keys, with the result type of each.
TEST_F(OVKPrimitiveOperators, RegisteredRowsMatchTheTable) {
    // Columns: Bool U8 S8 U16 S16 U32 S32 U64 S64 F32. "T" own type, "none" key 0, "-" no row.
    const K columns[] = {K::Bool,   K::UInt8,  K::SInt8,  K::UInt16, K::SInt16,
                         K::UInt32, K::SInt32, K::UInt64, K::SInt64, K::Float32};
    struct Row {
        uint32_t code;
        const char* cells[10];
        const char* result; // "T" or "Bool"
    };
    const char* const I = "T,S32";
    const Row rows[] = {
        {8, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "-"}, "T"},
        {9, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "-"}, "T"},
        {10, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "-"}, "T"},
        {11, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "-"}, "T"},
        {12, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "-"}, "T"},
        {13, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {14, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {15, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {16, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "none"}, "T"},
        {17, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {18, {"-", "none", "none", "none", "none", "none", "none", "none", "none", "none"}, "T"},
        {19, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {20, {"none", "none", "none", "none", "none", "none", "none", "none", "none", "none"}, "T"},
        {22, {"-", "S32", "S32", "S32", "S32", "S32", "T", "S32", "S32", "-"}, "T"},
        {23, {"-", "S32", "S32", "S32", "S32", "S32", "T", "S32", "S32", "-"}, "T"},
        {24, {"-", I, I, I, I, "T", "T", I, I, I}, "Bool"},
        {25, {"-", I, I, I, I, "T", "T", I, I, I}, "Bool"},
        {26, {"-", I, I, I, I, "T", "T", I, I, I}, "Bool"},
        {27, {"-", I, I, I, I, "T", "T", I, I, I}, "Bool"},
        {28, {"T", I, I, I, I, I, "T", I, I, I}, "Bool"},
        {29, {"T", I, I, I, I, I, "T", I, I, I}, "Bool"},
        {30, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {31, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {32, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {33, {"T", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool"}, "Bool"},
        {34, {"T", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool", "Bool"}, "Bool"},
        {36, {"T", I, I, I, I, I, "T", I, I, "T"}, "T"},
        {37, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {38, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {39, {"-", I, I, "T,U32", I, I, "T", I, I, I}, "T"},
        {40, {"-", I, I, I, I, I, "T", I, I, I}, "T"},
        {41, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {42, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {43, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {44, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {45, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
        {46, {"-", I, I, I, I, I, "T", I, I, "-"}, "T"},
    };
    // Cast targets per source, in the columns' order (Bool to S32 have some, the rest none).
    const std::set<K> eightBitTargets = {K::Float32, K::SInt32, K::UInt32, K::UInt16,
                                         K::SInt16,  K::UInt8,  K::SInt8};
    const std::set<K> sixteenBitTargets = {K::Float32, K::SInt32, K::UInt32, K::UInt16, K::SInt16};
    const std::set<K> thirtyTwoBitTargets = {K::SInt32, K::UInt32, K::UInt16, K::SInt16, K::UInt8, K::SInt8};
    const std::set<K> castTargets[10] = {eightBitTargets,
                                         eightBitTargets,
                                         eightBitTargets,
                                         sixteenBitTargets,
                                         sixteenBitTargets,
                                         thirtyTwoBitTargets,
                                         thirtyTwoBitTargets,
                                         {},
                                         {},
                                         {}};

    for (int column = 0; column < 10; ++column) {
        const K left = columns[column];
        auto& type = static_cast<QorOVKTypeInfoImplBase&>(typeOf(left));
        std::set<uint32_t> listedCodes = {OVKOpSelect, OVKOpCast};
        for (const Row& row : rows) {
            listedCodes.insert(row.code);
            std::set<uint32_t> expected;
            const std::string cell = row.cells[column];
            std::stringstream parts(cell);
            for (std::string part; std::getline(parts, part, ',');) {
                if (part == "-") continue;
                expected.insert(part == "none"   ? 0u
                                : part == "T"    ? idOf(left)
                                : part == "S32"  ? idOf(K::SInt32)
                                : part == "U32"  ? idOf(K::UInt32)
                                : part == "Bool" ? idOf(K::Bool)
                                                 : 1u);
            }
            std::set<uint32_t> found;
            for (const auto& [key, entry] : type.getOperators(row.code)) {
                found.insert(key);
                EXPECT_NE(entry.mCallback, nullptr);
                EXPECT_EQ(entry.mResultTypeHash,
                          std::string(row.result) == "Bool" ? idOf(K::Bool) : idOf(left))
                    << "code " << row.code << " column " << column;
            }
            EXPECT_EQ(found, expected) << "code " << row.code << " column " << column;
        }
        std::set<uint32_t> casts;
        for (const auto& [key, entry] : type.getOperators(OVKOpCast)) {
            casts.insert(key);
            EXPECT_EQ(entry.mResultTypeHash, key);
        }
        std::set<uint32_t> expectedCasts;
        for (K target : castTargets[column]) expectedCasts.insert(idOf(target));
        EXPECT_EQ(casts, expectedCasts) << "column " << column;
        for (uint32_t code = 0; code < kOVKOperatorCodeCount; ++code) {
            if (!listedCodes.count(code)) {
                EXPECT_TRUE(type.getOperators(code).empty()) << code;
            }
        }
        EXPECT_EQ(type.getOperators(OVKOpSelect).size(), 1u);
    }
}

TEST(OVKPrimitiveOperatorRows, EachTypeRegistersItsCallbackCount) {
    const struct {
        K kind;
        uint32_t rows;
    } cases[] = {{K::UInt8, 69},  {K::SInt8, 69},  {K::UInt16, 67}, {K::SInt16, 67}, {K::Bool, 12},
                 {K::UInt32, 64}, {K::SInt32, 43}, {K::UInt64, 62}, {K::SInt64, 62}, {K::Float32, 34}};
    for (const auto& c : cases) {
        // The recorder has no construction rows: what it holds is the registration's.
        RowRecorder recorder;
        registerOVKPrimitiveOperators(recorder, c.kind);
        EXPECT_EQ(recorder.countRows(), c.rows) << static_cast<int>(c.kind);
        // Each row is its own callback.
        std::set<OVKOperatorFunc> callbacks;
        for (uint32_t code = 0; code < kOVKOperatorCodeCount; ++code)
            for (const auto& [key, entry] : recorder.getOperators(code)) callbacks.insert(entry.mCallback);
        EXPECT_EQ(callbacks.size(), recorder.countRows()) << static_cast<int>(c.kind);
    }
}

TEST_F(OVKPrimitiveOperators, OwnAssignmentIsTheConstructionsCallback) {
    for (K kind : {K::UInt8, K::SInt16, K::UInt32, K::SInt64, K::Float32}) {
        RowRecorder recorder;
        registerOVKPrimitiveOperators(recorder, kind);
        const QorOVKOperatorEntry* registered = recorder.findOperator(OVKOpAssign, idOf(kind));
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->mCallback, typeOf(kind).findOperator(OVKOpAssign, idOf(kind))->mCallback);
    }
}

TEST_F(OVKPrimitiveOperators, MissingPairsHaveNoEntry) {
    EXPECT_EQ(typeOf(K::UInt16).findOperator(OVKOpMulAssign, idOf(K::SInt32)), nullptr);
    EXPECT_EQ(typeOf(K::UInt32).findOperator(OVKOpLess, idOf(K::SInt32)), nullptr);
    EXPECT_EQ(typeOf(K::Float32).findOperator(OVKOpAssign, idOf(K::SInt32)), nullptr);
    EXPECT_EQ(typeOf(K::UInt8).findOperator(OVKOpEqual, idOf(K::UInt16)), nullptr);
    EXPECT_EQ(typeOf(K::UInt8).findOperator(OVKOpShl, idOf(K::UInt8)), nullptr);
    EXPECT_EQ(typeOf(K::UInt16).findOperator(OVKOpCast, idOf(K::UInt8)), nullptr);
    EXPECT_EQ(typeOf(K::Float32).findOperator(OVKOpCast, idOf(K::SInt32)), nullptr);
    EXPECT_EQ(typeOf(K::Bool).findOperator(OVKOpAdd, idOf(K::Bool)), nullptr);
}

TEST_F(OVKPrimitiveOperators, ValueOperatorsComputeInTheLeftTypesRules) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Expected cases[] = {
        // Wrapping arithmetic.
        {"u8 255+1", OVKOpAdd, u8(255), u8(1), u8(0)},
        {"s8 127+1", OVKOpAdd, s8(127), s32(1), s8(-128)},
        {"u16 0-1", OVKOpSub, u16(0), s32(1), u16(65535)},
        {"u16 mul wraps", OVKOpMul, u16(65535), u16(65535), u16(1)},
        {"u32 max+1", OVKOpAdd, u32(4294967295), u32(1), u32(0)},
        {"s32 max+1", OVKOpAdd, s32(2147483647), s32(1), s32(-2147483648)},
        {"s64 min-1", OVKOpSub, s64(std::numeric_limits<int64_t>::min()), s32(1),
         s64(std::numeric_limits<int64_t>::max())},
        {"s64 mul wraps", OVKOpMul, s64(std::numeric_limits<int64_t>::max()), s64(2), s64(-2)},
        // Division: small types mixed with S32 divide signed; U32 and U64 unsigned.
        {"u8 200/s32 -3", OVKOpDiv, u8(200), s32(-3), u8(190)},
        {"u8 200%s32 -3", OVKOpMod, u8(200), s32(-3), u8(2)},
        {"u8 200/3", OVKOpDiv, u8(200), u8(3), u8(66)},
        {"s8 -128/-1", OVKOpDiv, s8(-128), s8(-1), s8(-128)},
        {"s8 -128%-1", OVKOpMod, s8(-128), s8(-1), s8(0)},
        {"s16 -7/2", OVKOpDiv, s16(-7), s16(2), s16(-3)},
        {"s16 -7%2", OVKOpMod, s16(-7), s32(2), s16(-1)},
        {"u32 7/s32 -1", OVKOpDiv, u32(7), s32(-1), u32(0)},
        {"u32 7%s32 -1", OVKOpMod, u32(7), s32(-1), u32(7)},
        {"u64 10/s32 -1", OVKOpDiv, u64(10), s32(-1), u64(0)},
        {"s32 -7/2", OVKOpDiv, s32(-7), s32(2), s32(-3)},
        {"s32 -7%2", OVKOpMod, s32(-7), s32(2), s32(-1)},
        {"s64 -7/s32 2", OVKOpDiv, s64(-7), s32(2), s64(-3)},
        {"s64 -7%2", OVKOpMod, s64(-7), s64(2), s64(-1)},
        // Mended: no trap on a zero divisor or MIN / -1.
        {"u8 5/0", OVKOpDiv, u8(5), u8(0), u8(0)},
        {"u8 5%s32 0", OVKOpMod, u8(5), s32(0), u8(5)},
        {"s32 min/-1", OVKOpDiv, s32(-2147483648), s32(-1), s32(-2147483648)},
        {"s32 min%-1", OVKOpMod, s32(-2147483648), s32(-1), s32(0)},
        {"s32 -9/0", OVKOpDiv, s32(-9), s32(0), s32(0)},
        {"s32 -9%0", OVKOpMod, s32(-9), s32(0), s32(-9)},
        {"u32 9/0", OVKOpDiv, u32(9), u32(0), u32(0)},
        {"u64 9%0", OVKOpMod, u64(9), u64(0), u64(9)},
        {"s64 min/-1", OVKOpDiv, s64(std::numeric_limits<int64_t>::min()), s64(-1),
         s64(std::numeric_limits<int64_t>::min())},
        {"s64 min%s32 -1", OVKOpMod, s64(std::numeric_limits<int64_t>::min()), s32(-1), s64(0)},
        {"s64 1/0", OVKOpDiv, s64(1), s32(0), s64(0)},
        // Shifts: low 5 (6) bits of the count, within the own width.
        {"u8 1<<8", OVKOpShl, u8(1), s32(8), u8(0)},
        {"u8 1<<33", OVKOpShl, u8(1), s32(33), u8(2)},
        {"s8 -128>>7", OVKOpShr, s8(-128), s32(7), s8(-1)},
        {"s8 -128>>40", OVKOpShr, s8(-128), s32(40), s8(-1)},
        {"u8 128>>7", OVKOpShr, u8(128), s32(7), u8(1)},
        {"u16 32768>>-1", OVKOpShr, u16(32768), s32(-1), u16(0)},
        {"u32 1<<33", OVKOpShl, u32(1), s32(33), u32(2)},
        {"u64 1<<65", OVKOpShl, u64(1), s32(65), u64(2)},
        {"u32 2^31>>-1", OVKOpShr, u32(2147483648), s32(-1), u32(1)},
        {"s32 -8>>1", OVKOpShr, s32(-8), s32(1), s32(-4)},
        {"s32 1<<31", OVKOpShl, s32(1), s32(31), s32(-2147483648)},
        {"s64 -1<<63", OVKOpShl, s64(-1), s32(63), s64(std::numeric_limits<int64_t>::min())},
        // Comparisons.
        {"u8 200>s32 -1", OVKOpGreater, u8(200), s32(-1), boolean(1)},
        {"s8 -56>100", OVKOpGreater, s8(-56), s8(100), boolean(0)},
        {"u8 200>100", OVKOpGreater, u8(200), u8(100), boolean(1)},
        {"u64 5>s32 -1", OVKOpGreater, u64(5), s32(-1), boolean(0)},
        {"s64 5>s32 -1", OVKOpGreater, s64(5), s32(-1), boolean(1)},
        {"u32 max==s32 -1", OVKOpEqual, u32(4294967295), s32(-1), boolean(1)},
        {"u32 3<=3", OVKOpLessEqual, u32(3), u32(3), boolean(1)},
        {"s32 -1<0", OVKOpLess, s32(-1), s32(0), boolean(1)},
        {"s16 -1!=s32 65535", OVKOpNotEqual, s16(-1), s32(65535), boolean(1)},
        // Bitwise with the low bits of an S32 right operand.
        {"u8 0xF0|s32 0x10F", OVKOpBitOr, u8(0xF0), s32(0x10F), u8(0xFF)},
        {"u16 xor", OVKOpBitXor, u16(0xFFFF), s32(-1), u16(0)},
        {"u64 and s32 -1", OVKOpBitAnd, u64(0x123456789ull), s32(-1), u64(0x123456789ull)},
        // Logical: the whole left width against the right byte.
        {"u16 256&&true", OVKOpLogicalAnd, u16(256), boolean(1), boolean(1)},
        {"u8 0||false", OVKOpLogicalOr, u8(0), boolean(0), boolean(0)},
        {"u64 2^32&&true", OVKOpLogicalAnd, u64(4294967296ull), boolean(1), boolean(1)},
        {"bool 2==1", OVKOpEqual, boolean(2), boolean(1), boolean(0)},
        {"bool 2&&1", OVKOpLogicalAnd, boolean(2), boolean(1), boolean(1)},
        {"bool 0!=0", OVKOpNotEqual, boolean(0), boolean(0), boolean(0)},
        // Float: IEEE results, S32 converted by value.
        {"f 1.5*2", OVKOpMul, f32(1.5f), s32(2), f32(3.0f)},
        {"f 0+16777217", OVKOpAdd, f32(0.0f), s32(16777217), f32(16777216.0f)},
        {"f 1/0", OVKOpDiv, f32(1.0f), f32(0.0f), f32(inf)},
        {"f -1/0", OVKOpDiv, f32(-1.0f), f32(0.0f), f32(-inf)},
        {"f 0/s32 0", OVKOpDiv, f32(0.0f), s32(0), f32(nan)},
        {"f 5-s32 7", OVKOpSub, f32(5.0f), s32(7), f32(-2.0f)},
        {"f nan==nan", OVKOpEqual, f32(nan), f32(nan), boolean(0)},
        {"f nan!=nan", OVKOpNotEqual, f32(nan), f32(nan), boolean(1)},
        {"f nan<1", OVKOpLess, f32(nan), f32(1.0f), boolean(0)},
        {"f nan>=1", OVKOpGreaterEqual, f32(nan), f32(1.0f), boolean(0)},
        {"f 0==-0", OVKOpEqual, f32(0.0f), f32(-0.0f), boolean(1)},
        {"f 2.5>s32 2", OVKOpGreater, f32(2.5f), s32(2), boolean(1)},
        {"f nan&&true", OVKOpLogicalAnd, f32(nan), boolean(1), boolean(1)},
        {"f 0||false", OVKOpLogicalOr, f32(0.0f), boolean(0), boolean(0)},
    };
    for (const Expected& c : cases) {
        const Value got = binary(c.code, c.left, c.right);
        EXPECT_TRUE(same(got, c.result)) << c.name << ": got " << describe(got);
        EXPECT_EQ(mTop.mReference, 0) << c.name;
        EXPECT_EQ(mTop.mData, &mResult) << c.name;
    }
}

TEST_F(OVKPrimitiveOperators, UnaryOperatorsKeepTheOperandsType) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        uint32_t code;
        Value operand;
        Value result;
    } cases[] = {
        {"neg u8 1", OVKOpNeg, u8(1), u8(255)},
        {"neg u32 0", OVKOpNeg, u32(0), u32(0)},
        {"neg s32 min", OVKOpNeg, s32(-2147483648), s32(-2147483648)},
        {"neg s64 min", OVKOpNeg, s64(std::numeric_limits<int64_t>::min()),
         s64(std::numeric_limits<int64_t>::min())},
        {"not u16 5", OVKOpNot, u16(5), u16(0)},
        {"not s8 0", OVKOpNot, s8(0), s8(1)},
        {"not u64 0", OVKOpNot, u64(0), u64(1)},
        {"not bool 2", OVKOpNot, boolean(2), boolean(0)},
        {"not bool 0", OVKOpNot, boolean(0), boolean(1)},
        {"bitnot s16 0", OVKOpBitNot, s16(0), s16(-1)},
        {"bitnot u32 1", OVKOpBitNot, u32(1), u32(4294967294)},
        {"plus s8 -5", OVKOpPlus, s8(-5), s8(-5)},
        {"f neg 0", OVKOpNeg, f32(0.0f), f32(-0.0f)},
        {"f not -0", OVKOpNot, f32(-0.0f), f32(1.0f)},
        {"f not nan", OVKOpNot, f32(nan), f32(0.0f)},
        {"f not 2.5", OVKOpNot, f32(2.5f), f32(0.0f)},
        {"f plus", OVKOpPlus, f32(-2.5f), f32(-2.5f)},
    };
    for (const auto& c : cases) {
        const Value got = unary(c.code, c.operand);
        EXPECT_TRUE(same(got, c.result)) << c.name << ": got " << describe(got);
    }
}

TEST_F(OVKPrimitiveOperators, CastsExtendByTheSourceAndCutToTheTarget) {
    const struct {
        Value operand;
        K target;
        Value result;
    } cases[] = {
        {s8(-1), K::UInt16, u16(65535)},       {s8(-1), K::SInt32, s32(-1)},
        {s8(-1), K::UInt32, u32(4294967295)},  {s8(-1), K::Float32, f32(-1.0f)},
        {u8(255), K::SInt8, s8(-1)},           {u8(255), K::SInt32, s32(255)},
        {u16(65535), K::SInt16, s16(-1)},      {s16(-32768), K::Float32, f32(-32768.0f)},
        {u32(0x12345678), K::UInt8, u8(120)},  {u32(0x12345678), K::SInt16, s16(22136)},
        {s32(-1), K::UInt16, u16(65535)},      {s32(-1), K::SInt8, s8(-1)},
        {s32(-1), K::UInt32, u32(4294967295)}, {boolean(1), K::Float32, f32(1.0f)},
        {boolean(2), K::SInt32, s32(2)},       {boolean(1), K::UInt8, u8(1)},
    };
    for (const auto& c : cases) {
        const Value got = cast(c.operand, c.target);
        EXPECT_TRUE(same(got, c.result)) << describe(c.operand) << " -> " << describe(got);
    }
}

// An assignment writes through the left entry and leaves that very entry on top.
TEST_F(OVKPrimitiveOperators, AssignmentsStoreThroughTheLeftEntry) {
    const Expected cases[] = {
        {"u8 = s32 300", OVKOpAssign, u8(0), s32(300), u8(44)},
        {"u16 = s32 -1", OVKOpAssign, u16(0), s32(-1), u16(65535)},
        {"u32 = s32 -1", OVKOpAssign, u32(0), s32(-1), u32(4294967295)},
        {"u64 = s32 -1", OVKOpAssign, u64(0), s32(-1), u64(~0ull)},
        {"f = f", OVKOpAssign, f32(0.0f), f32(-0.0f), f32(-0.0f)},
        {"u16 *= u32 65537", OVKOpMulAssign, u16(1234), u32(65537), u16(1234)},
        {"u16 *= u32 3", OVKOpMulAssign, u16(30000), u32(3), u16(24464)},
        {"s8 += 1", OVKOpAddAssign, s8(127), s8(1), s8(-128)},
        {"u8 -= s32 1", OVKOpSubAssign, u8(0), s32(1), u8(255)},
        {"u8 /= s32 -3", OVKOpDivAssign, u8(200), s32(-3), u8(190)},
        {"s32 /= 0", OVKOpDivAssign, s32(-5), s32(0), s32(0)},
        {"s32 %= 0", OVKOpModAssign, s32(-5), s32(0), s32(-5)},
        {"s16 /= min -1", OVKOpDivAssign, s16(-32768), s16(-1), s16(-32768)},
        {"u64 %= 0", OVKOpModAssign, u64(77), s32(0), u64(77)},
        {"u64 <<= s32 64", OVKOpShlAssign, u64(5), s32(64), u64(5)},
        {"u8 <<= u8 200", OVKOpShlAssign, u8(1), u8(200), u8(0)}, // 200 & 31 = 8
        {"s8 >>= s8 -1", OVKOpShrAssign, s8(-128), s8(-1), s8(-1)},
        {"u32 >>= u32 33", OVKOpShrAssign, u32(8), u32(33), u32(4)},
        {"s64 >>= s64 65", OVKOpShrAssign, s64(-8), s64(65), s64(-4)},
        {"u16 &= s32", OVKOpAndAssign, u16(0xFFFF), s32(0x10F0), u16(0x10F0)},
        {"s32 ^= s32", OVKOpXorAssign, s32(-1), s32(0xFF), s32(-256)},
        {"u32 |= u32", OVKOpOrAssign, u32(0xF0), u32(0x0F), u32(0xFF)},
        {"f += s32 3", OVKOpAddAssign, f32(0.5f), s32(3), f32(3.5f)},
        {"f /= s32 0", OVKOpDivAssign, f32(-2.0f), s32(0), f32(-std::numeric_limits<float>::infinity())},
        {"f *= f", OVKOpMulAssign, f32(1.5f), f32(4.0f), f32(6.0f)},
    };
    for (const Expected& c : cases) {
        const Value got = binary(c.code, c.left, c.right);
        EXPECT_TRUE(same(got, c.result)) << c.name << ": got " << describe(got);
        EXPECT_EQ(mTop.mData, &mLeft) << c.name;
        EXPECT_EQ(mTop.mReference, 1) << c.name;
        EXPECT_EQ(mTop.mTypeInfo, &typeOf(c.left.kind)) << c.name;
    }
}

// Pre forms leave the variable's entry; post forms push the old value owned.
TEST_F(OVKPrimitiveOperators, IncrementsAndDecrements) {
    const struct {
        uint32_t code;
        Value start;
        Value variable;
        Value pushed;
        bool pushesOwned;
    } cases[] = {
        {OVKOpPreInc, s32(7), s32(8), s32(8), false},
        {OVKOpPostInc, s32(7), s32(8), s32(7), true},
        {OVKOpPostInc, u8(255), u8(0), u8(255), true},
        {OVKOpPostInc, u32(4294967295), u32(0), u32(4294967295), true},
        {OVKOpPreDec, s8(-128), s8(127), s8(127), false},
        {OVKOpPostDec, u64(0), u64(~0ull), u64(0), true},
        {OVKOpPreInc, s64(std::numeric_limits<int64_t>::max()), s64(std::numeric_limits<int64_t>::min()),
         s64(std::numeric_limits<int64_t>::min()), false},
    };
    for (const auto& c : cases) {
        const Value pushed = unary(c.code, c.start);
        EXPECT_TRUE(same(pushed, c.pushed)) << describe(c.start) << " got " << describe(pushed);
        EXPECT_TRUE(same(fetch(c.start.kind, &mLeft), c.variable)) << describe(c.start);
        EXPECT_EQ(mTop.mData, c.pushesOwned ? static_cast<void*>(&mResult) : static_cast<void*>(&mLeft));
        EXPECT_EQ(mTop.mReference, c.pushesOwned ? 0 : 1);
    }
}

// A chained assignment acts on the variable itself; the reflection's value
// comparison goes through the same equality callback.
TEST_F(OVKPrimitiveOperators, AssignmentResultIsTheVariable) {
    int32_t variable = 1;
    int32_t two = 2;
    QorOVKTypeInfo& s32Type = typeOf(K::SInt32);
    const OVKOperatorFunc addAssign = s32Type.findOperator(OVKOpAddAssign, idOf(K::SInt32))->mCallback;
    mStack.push(QorOVKVariable{&s32Type, 1, 0, &variable, 1});
    mStack.push(QorOVKVariable{&s32Type, 1, 0, &two, 1});
    addAssign(mStack, nullptr);
    mStack.push(QorOVKVariable{&s32Type, 1, 0, &two, 1});
    addAssign(mStack, nullptr);
    EXPECT_EQ(variable, 5);
    ASSERT_EQ(mStack.getDepth(), 1u);
    EXPECT_EQ(mStack.at(0).mData, &variable);
    mStack.clear();

    float nan = std::numeric_limits<float>::quiet_NaN();
    float zero = 0.0f;
    float negativeZero = -0.0f;
    QorOVKTypeInfo* f32Type = &typeOf(K::Float32);
    EXPECT_FALSE((QorOVKVariable{f32Type, 1, 0, &nan, 1}.equals(QorOVKVariable{f32Type, 1, 0, &nan, 1})));
    EXPECT_TRUE(
        (QorOVKVariable{f32Type, 1, 0, &zero, 1}.equals(QorOVKVariable{f32Type, 1, 0, &negativeZero, 1})));
}

// Outside the contract, but no callback may read past the stack.
TEST_F(OVKPrimitiveOperators, ShortStacksAreLeftAlone) {
    uint8_t value = 3;
    QorOVKTypeInfo& u8Type = typeOf(K::UInt8);
    mStack.push(QorOVKVariable{&u8Type, 1, 0, &value, 1});
    for (uint32_t code : {OVKOpAdd, OVKOpDivAssign, OVKOpShl, OVKOpLess}) {
        const uint32_t key = code == OVKOpShl ? idOf(K::SInt32) : idOf(K::UInt8);
        EXPECT_FALSE(u8Type.findOperator(code, key)->mCallback(mStack, &mResult)) << code;
        EXPECT_EQ(mStack.getDepth(), 1u);
    }
    mStack.clear();
    EXPECT_FALSE(u8Type.findOperator(OVKOpPostInc, 0)->mCallback(mStack, &mResult));
    // An operand without an element reads as 0 and takes no store.
    mStack.push(QorOVKVariable{&u8Type, 0, 0, &value, 1});
    EXPECT_TRUE(u8Type.findOperator(OVKOpPreInc, 0)->mCallback(mStack, &mResult));
    EXPECT_EQ(value, 3);
}
