#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKRecordTypes.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Reflected fixtures: one of each shape the forms walk.
struct SerialEmpty {
    QOR_DECLARE_OVK_TYPE_INFO
};

struct SerialPair {
    int32_t mA = 0;
    int32_t mB[2] = {};
    QOR_DECLARE_OVK_TYPE_INFO
};

// Reflected as a child of SerialPair: its first bytes are the pair's.
struct SerialDerived {
    SerialPair mBase;
    int32_t mC = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

struct SerialOuter {
    SerialPair mPair;
    float mScale = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

// One record type in two versions: the second changes member types and adds one.
struct SerialOld {
    int16_t mA = 0;
    float mF[2] = {};
    uint8_t mGone = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

struct SerialNew {
    int32_t mA = 0;
    int32_t mF[3] = {};
    int32_t mAdded = 99;
    QOR_DECLARE_OVK_TYPE_INFO
};

#define SERIAL_TYPE(Class, Parent, Body)                                                                     \
    class Class::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Class> {                              \
    public:                                                                                                  \
        QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(Parent, #Class) {}                                        \
        void registerOperators() override { Body }                                                           \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(Class)

SERIAL_TYPE(SerialEmpty, nullptr, )
SERIAL_TYPE(SerialPair, nullptr, registerMember("a", "sint32", 1, offsetof(SerialPair, mA));
            registerMember("b", "OVKSInt32", 2, offsetof(SerialPair, mB));)
SERIAL_TYPE(SerialDerived, &SerialPair::getOVKStaticTypeInfo(),
            registerMember("c", "OVKSInt32", 1, offsetof(SerialDerived, mC));)
SERIAL_TYPE(SerialOuter, nullptr, registerMember("pair", "SerialPair", 1, offsetof(SerialOuter, mPair));
            registerMember("scale", "OVKFloat32", 1, offsetof(SerialOuter, mScale));)
SERIAL_TYPE(SerialOld, nullptr, registerMember("a", "OVKSInt16", 1, offsetof(SerialOld, mA));
            registerMember("f", "OVKFloat32", 2, offsetof(SerialOld, mF));
            registerMember("gone", "OVKUInt8", 1, offsetof(SerialOld, mGone));)
SERIAL_TYPE(SerialNew, nullptr, registerMember("a", "OVKSInt32", 1, offsetof(SerialNew, mA));
            registerMember("f", "OVKSInt32", 3, offsetof(SerialNew, mF));
            registerMember("added", "OVKSInt32", 1, offsetof(SerialNew, mAdded));)

namespace {

class OVKSerial : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

std::string hashText(const char* name) {
    return std::to_string(calcNameHash(name));
}

// The member block of an OVKSInt32 member at indentation P.
std::string intBlock(const std::string& p, const char* name, const std::vector<int>& values) {
    const std::string i = p + "\t\t";
    std::string s = i + "\"" + hashText(name) + "\":\n" + i + "{" + i + "\t\"TypeName\":\"OVKSInt32\",\n" +
                    i + "\t\"ValueList\":\n" + i + "\t[\n";
    for (size_t k = 0; k < values.size(); ++k) {
        if (k) s += i + "\t\t,\n";
        s += i + "\t\t" + std::to_string(values[k]) + "\n";
    }
    return s + i + "\t]\n" + i + "}\n";
}

std::string objectForm(const std::string& p, const char* type, const std::vector<std::string>& blocks) {
    std::string s =
        p + "{\n" + p + "\t\"TypeName\":\"" + type + "\",\n" + p + "\t\"MemberList\":\n" + p + "\t{\n";
    for (size_t k = 0; k < blocks.size(); ++k) {
        if (k) s += p + "\t\t,\n";
        s += blocks[k];
    }
    return s + p + "\t}\n" + p + "}\n";
}

template <class T> std::string toJSON(const T& value, const char* indent = "") {
    QorString out;
    T::getOVKStaticTypeInfo().writeJSON(&value, out, QorString(indent));
    return out.getText();
}

template <class T> void fromJSON(T& value, const std::string& text) {
    T::getOVKStaticTypeInfo().readJSONText(&value, text.c_str());
}

template <class T> void toBinary(const T& value, QorSharedBufferBase& buffer) {
    T::getOVKStaticTypeInfo().writeBinary(&value, buffer);
}

uint32_t word(const QorSharedBufferBase& b, uint32_t at) {
    uint32_t v = 0;
    EXPECT_TRUE(b.readAt(at, &v, 4));
    return v;
}

uint16_t half(const QorSharedBufferBase& b, uint32_t at) {
    uint16_t v = 0;
    EXPECT_TRUE(b.readAt(at, &v, 2));
    return v;
}

TEST_F(OVKSerial, ObjectFormIsWrittenByteForByte) {
    // A type with no members, and a record handle, write the six lines.
    EXPECT_EQ(toJSON(SerialEmpty(), "\t"), objectForm("\t", "SerialEmpty", {}));
    EXPECT_EQ(toJSON(OVK::cLvDB::QorRecord()), objectForm("", "cLvDB::QorRecord", {}));

    // Blocks in ascending name hash; "a" was declared through the keyword alias.
    SerialPair pair;
    pair.mA = -7;
    pair.mB[0] = 1;
    pair.mB[1] = 2;
    std::vector<std::string> blocks = {intBlock("\t", "a", {-7}), intBlock("\t", "b", {1, 2})};
    if (calcNameHash("b") < calcNameHash("a")) std::swap(blocks[0], blocks[1]);
    const std::string text = toJSON(pair, "\t");
    EXPECT_EQ(text, objectForm("\t", "SerialPair", blocks));
    EXPECT_NE(text.find("\n\t\t\t\t\t-7\n"), std::string::npos);

    // A nested record is a whole object form followed by an empty line.
    SerialOuter outer;
    const std::string nested = toJSON(outer);
    const std::string inner = toJSON(outer.mPair, "\t\t\t\t");
    EXPECT_NE(nested.find("\t\t\t[\n" + inner + "\n\t\t\t]\n"), std::string::npos) << nested;
}

TEST_F(OVKSerial, ObjectFormReadsBackAndSkipsMismatches) {
    SerialOuter written;
    written.mPair.mA = -7;
    written.mPair.mB[0] = 40000;
    written.mPair.mB[1] = -3;
    written.mScale = 2.5f;
    const std::string text = toJSON(written);

    SerialOuter read;
    fromJSON(read, text);
    EXPECT_EQ(read.mPair.mA, -7);
    EXPECT_EQ(read.mPair.mB[1], -3);
    EXPECT_EQ(read.mScale, 2.5f);

    // Another type's name: nothing is read. Malformed text: nothing either.
    SerialPair pair;
    std::string other = toJSON(written.mPair);
    other.replace(other.find("SerialPair"), 10, "SerialOuter");
    fromJSON(pair, other);
    EXPECT_EQ(pair.mA, 0);
    fromJSON(pair, toJSON(written.mPair).substr(0, 40));
    EXPECT_EQ(pair.mA, 0);

    // One member block names another type: only that member stays; a
    // ValueList longer than the member fills its count and no more.
    const std::string hashA = hashText("a");
    const std::string hashB = hashText("b");
    const std::string mixed = "{\"TypeName\":\"SerialPair\", \"MemberList\":{\"" + hashA +
                              "\":{\"TypeName\":\"OVKFloat32\", \"ValueList\":[5]}, \"" + hashB +
                              "\":{\"TypeName\":\"sint32\", \"ValueList\":[8, 9, 10]}}}";
    SerialPair target;
    target.mA = 1;
    fromJSON(target, mixed);
    EXPECT_EQ(target.mA, 1);
    EXPECT_EQ(target.mB[0], 8);
    EXPECT_EQ(target.mB[1], 9);
}

TEST_F(OVKSerial, LayoutHeaderOfAHandleAndOfAType) {
    QorSharedBufferBase handle;
    toBinary(OVK::cZakoRushDB::QorRecord(), handle);
    ASSERT_EQ(handle.getSize(), 20u);
    EXPECT_EQ(half(handle, 0), 1u);
    EXPECT_EQ(half(handle, 2), 20u);
    EXPECT_EQ(half(handle, 4), 20u);
    EXPECT_EQ(half(handle, 6), 0u);
    EXPECT_EQ(word(handle, 8), 20u);
    EXPECT_EQ(word(handle, 12), calcNameHash("cZakoRushDB::QorRecord"));
    EXPECT_EQ(word(handle, 16), 0u);

    // The checksum takes the hash as declared ("sint32"), the table the canonical one.
    QorSharedBufferBase pair;
    toBinary(SerialPair(), pair);
    ASSERT_EQ(pair.getSize(), 20u + 2 * 16 + 3 * 4);
    EXPECT_EQ(half(pair, 4), 52u);
    EXPECT_EQ(half(pair, 6), 2u);
    EXPECT_EQ(word(pair, 8), pair.getSize());
    EXPECT_EQ(word(pair, 16),
              calcNameHash("sint32") ^ calcNameHash("a") ^ calcNameHash("OVKSInt32") ^ calcNameHash("b"));
    const uint32_t first = calcNameHash("a") < calcNameHash("b") ? 20 : 36;
    EXPECT_EQ(word(pair, first), calcNameHash("a"));
    EXPECT_EQ(word(pair, first + 8), calcNameHash("OVKSInt32"));
    EXPECT_EQ(word(pair, first + 12), 1u);
}

TEST_F(OVKSerial, RecordsReadBackInARowWithNesting) {
    SerialOuter one;
    one.mPair.mA = 5;
    one.mPair.mB[0] = -6;
    one.mPair.mB[1] = 7;
    one.mScale = -1.5f;
    SerialPair two;
    two.mA = 123456;

    QorSharedBufferBase buffer;
    toBinary(one, buffer);
    const uint32_t firstSize = buffer.getSize();
    toBinary(two, buffer);

    SerialOuter readOne;
    SerialPair readTwo;
    uint32_t cursor = 0;
    SerialOuter::getOVKStaticTypeInfo().readBinary(&readOne, buffer, cursor);
    EXPECT_EQ(cursor, firstSize);
    SerialPair::getOVKStaticTypeInfo().readBinary(&readTwo, buffer, cursor);
    EXPECT_EQ(cursor, buffer.getSize());
    EXPECT_EQ(readOne.mPair.mA, 5);
    EXPECT_EQ(readOne.mPair.mB[0], -6);
    EXPECT_EQ(readOne.mPair.mB[1], 7);
    EXPECT_EQ(readOne.mScale, -1.5f);
    EXPECT_EQ(readTwo.mA, 123456);
}

TEST_F(OVKSerial, ChangedLayoutIsReadByTheTableWithConversions) {
    SerialOld old;
    old.mA = -5;
    old.mF[0] = 2.75f;
    old.mF[1] = -2.75f;
    QorSharedBufferBase buffer;
    toBinary(old, buffer);

    SerialNew now;
    now.mF[2] = 11;
    uint32_t cursor = 0;
    SerialNew::getOVKStaticTypeInfo().readBinary(&now, buffer, cursor);
    EXPECT_EQ(cursor, buffer.getSize());
    EXPECT_EQ(now.mA, -5); // sign-extended
    EXPECT_EQ(now.mF[0], 2);
    EXPECT_EQ(now.mF[1], -2);
    EXPECT_EQ(now.mF[2], 11); // the stored array was shorter
    EXPECT_EQ(now.mAdded, 99);
}

TEST_F(OVKSerial, DerivedTypeUsesTheMergedMemberSet) {
    SerialDerived value;
    value.mBase.mA = 3;
    value.mBase.mB[1] = 4;
    value.mC = 5;

    std::string text = toJSON(value);
    EXPECT_NE(text.find(hashText("a")), std::string::npos);
    EXPECT_NE(text.find(hashText("c")), std::string::npos);
    SerialDerived fromText;
    fromJSON(fromText, text);
    EXPECT_EQ(fromText.mBase.mA, 3);
    EXPECT_EQ(fromText.mC, 5);

    QorSharedBufferBase buffer;
    toBinary(value, buffer);
    EXPECT_EQ(half(buffer, 6), 3u); // the header counts the table it heads
    EXPECT_EQ(half(buffer, 4), 20u + 3 * 16);
    EXPECT_EQ(word(buffer, 8), buffer.getSize());
    SerialDerived fromBinary;
    uint32_t cursor = 0;
    SerialDerived::getOVKStaticTypeInfo().readBinary(&fromBinary, buffer, cursor);
    EXPECT_EQ(fromBinary.mBase.mA, 3);
    EXPECT_EQ(fromBinary.mBase.mB[1], 4);
    EXPECT_EQ(fromBinary.mC, 5);

    // The same record read as its parent type goes through the table.
    SerialPair asParent;
    cursor = 0;
    SerialPair::getOVKStaticTypeInfo().readBinary(&asParent, buffer, cursor);
    EXPECT_EQ(asParent.mA, 3);
    EXPECT_EQ(cursor, buffer.getSize());
}

TEST_F(OVKSerial, DamagedRecordsFailCleanly) {
    SerialOuter value;
    value.mPair.mA = 9;
    QorSharedBufferBase whole;
    toBinary(value, whole);

    // Every truncation: the object keeps its values and the cursor stays.
    for (uint32_t length = 0; length < whole.getSize(); ++length) {
        SCOPED_TRACE(length);
        QorSharedBufferBase cut(length);
        if (length) std::memcpy(cut.getData(), whole.getData(), length);
        SerialOuter read;
        uint32_t cursor = 0;
        SerialOuter::getOVKStaticTypeInfo().readBinary(&read, cut, cursor);
        EXPECT_EQ(cursor, 0u);
        EXPECT_EQ(read.mPair.mA, 0);
    }

    struct Damage {
        uint32_t offset;
        uint32_t value;
        uint32_t width;
    };
    const Damage damages[] = {
        {2, 4, 2},           // header size smaller than the header
        {6, 0xFFFF, 2},      // more entries than the table holds
        {8, 0xFFFFFFF0, 4},  // total size past the buffer
        {4, 0xFFFF, 2},      // table end past the total size
        {24, 0xFFFFFF00, 4}, // value offset of the first entry past the record
        {12, 1, 4},          // another type: the table path
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.offset);
        QorSharedBufferBase bad(whole.getSize());
        std::memcpy(bad.getData(), whole.getData(), whole.getSize());
        bad.writeAt(&d.value, d.width, d.offset);
        SerialOuter read;
        uint32_t cursor = 0;
        SerialOuter::getOVKStaticTypeInfo().readBinary(&read, bad, cursor);
        EXPECT_LE(cursor, bad.getSize());
    }
}

TEST_F(OVKSerial, ANestedRecordIsReadInsideItsEnclosingRecord) {
    SerialOuter value;
    value.mPair.mA = 9;
    value.mScale = 2.5f;
    SerialPair next;
    next.mA = 77;
    QorSharedBufferBase whole;
    toBinary(value, whole);
    const uint32_t outerSize = whole.getSize();
    toBinary(next, whole);

    // The nested pair record claims the following record as its own too.
    uint32_t pairAt = 0;
    for (uint32_t k = 0; k < 2; ++k)
        if (word(whole, 20 + 16 * k) == calcNameHash("pair")) pairAt = 20 + 32 + word(whole, 20 + 16 * k + 4);
    ASSERT_NE(pairAt, 0u);
    const uint32_t pairSize = word(whole, pairAt + 8);
    for (const uint32_t typeHash : {calcNameHash("SerialPair"), 1u}) { // the fast path, then the table
        SCOPED_TRACE(typeHash);
        QorSharedBufferBase bad(whole.getSize());
        std::memcpy(bad.getData(), whole.getData(), whole.getSize());
        const uint32_t grown = pairSize + (whole.getSize() - outerSize);
        bad.writeAt(&grown, 4, pairAt + 8);
        bad.writeAt(&typeHash, 4, 12); // the outer record's own header
        SerialOuter read;
        uint32_t cursor = 0;
        SerialOuter::getOVKStaticTypeInfo().readBinary(&read, bad, cursor);
        EXPECT_EQ(cursor, 0u); // the read fails
    }
}

TEST_F(OVKSerial, TypeDescription) {
    const QorOVKTypeInfo& pairType = SerialPair::getOVKStaticTypeInfo();
    auto op = [&](uint32_t code, uint32_t operand) {
        // Callbacks are named by their native-table index, entered at start-up.
        const QorOVKOperatorEntry* e = pairType.findOperator(code, operand);
        const uint64_t index = QorOVKNativeTable::addOperator(pairType, code, operand);
        EXPECT_NE(index, 0u);
        EXPECT_EQ(QorOVKNativeTable::find(index, QorOVKNativeEntry::Kind::Operator)->mOperator, e->mCallback);
        return std::to_string(index) + ", \"RetTypeHash\":" + std::to_string(e->mResultTypeHash);
    };
    const uint32_t own = pairType.getNameHash();
    std::string vars[2] = {
        "{\"NameHash\":" + hashText("a") + ", \"TypeHash\":" + hashText("sint32") +
            ", \"NumElements\":1, \"Offset\":0, \"Const\":0}",
        "{\"NameHash\":" + hashText("b") + ", \"TypeHash\":" + hashText("OVKSInt32") +
            ", \"NumElements\":2, \"Offset\":4, \"Const\":0}",
    };
    if (calcNameHash("b") < calcNameHash("a")) std::swap(vars[0], vars[1]);
    const std::string expected =
        "{\"ParentTypeName\":\"\", \"TypeName\":\"SerialPair\", \"Size\":12, "
        "\"AlignedSize\":12, \"VarList\":[" +
        vars[0] + ", " + vars[1] +
        "], \"FuncList\":[], \"OpFuncList\":{\"35\":[{\"TypeHash\":0, \"Func\":" + op(35, 0) +
        "}], \"36\":[{\"TypeHash\":" + std::to_string(own) + ", \"Func\":" + op(36, own) + "}]}}";
    QorString out("stale");
    pairType.describeJSON(out);
    EXPECT_EQ(std::string(out.getText()), expected);

    // Own members only, the parent named; functions with their parameter records.
    SerialDerived::getOVKStaticTypeInfo().describeJSON(out);
    const std::string derived = out.getText();
    EXPECT_EQ(derived.rfind("{\"ParentTypeName\":\"SerialPair\", \"TypeName\":\"SerialDerived\", ", 0), 0u);
    EXPECT_EQ(derived.find(hashText("a")), std::string::npos);

    const QorOVKTypeInfo& args = *findOVKTypeInfo("QorTask::QorCoArgs");
    args.describeJSON(out);
    const std::string withFunction = out.getText();
    EXPECT_NE(withFunction.find("\"Static\":0, \"TypeList\":[{\"TypeHash\":" + hashText("bool") +
                                ", \"Const\":0, \"Reference\":0, \"Pointer\":0}]}"),
              std::string::npos)
        << withFunction;
}

} // namespace
