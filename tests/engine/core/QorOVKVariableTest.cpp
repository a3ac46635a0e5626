#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorObject.h"

#include <gtest/gtest.h>

namespace {

// Counts its deaths in a counter the test owns.
class CountedVariable : public QorObject {
public:
    explicit CountedVariable(int* deaths = nullptr) : mDeaths(deaths) {}
    ~CountedVariable() override {
        if (mDeaths) ++*mDeaths;
    }
    int* mDeaths;
};
using CountedPtr = QorTSharedPointer<CountedVariable>;

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(countedPtrType, CountedVariable, "test::Counted::SPtr")

// Two integers of which equality looks at the first only, to tell the
// equality operator from a byte comparison.
struct Pair {
    int32_t mKey;
    int32_t mExtra;
    QOR_DECLARE_OVK_TYPE_INFO
};

bool pairEqual(QorOVKVariableStack& stack, void* result) {
    const bool equal = static_cast<Pair*>(stack.at(1).getAddress())->mKey ==
                       static_cast<Pair*>(stack.at(0).getAddress())->mKey;
    stack.pop();
    stack.pop();
    *static_cast<uint8_t*>(result) = equal;
    stack.pushResult(&OVKBool::getOVKStaticTypeInfo(), result);
    return true;
}

void pairText(const void*, QorString& out, const QorString& prefix) {
    out += prefix;
    out += "\"abc\"";
}

} // namespace

class Pair::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Pair> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::Pair") {}
    void registerOperators() override {
        registerOperator(OVKOpEqual, getNameHash(), &pairEqual, calcNameHash("OVKBool"));
        mToTextFn = &pairText;
    }
};
QOR_DEFINE_OVK_TYPE_INFO(Pair)

namespace {

struct DerivedPair : Pair {
    QOR_DECLARE_OVK_TYPE_INFO
};

// Counts the copies assigned into it and its destructions.
struct Tracked {
    int32_t mValue = 0;
    int* mDeaths = nullptr;
    Tracked() = default;
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) {
        mValue = other.mValue;
        return *this;
    }
    ~Tracked() {
        if (mDeaths) ++*mDeaths;
    }
    QOR_DECLARE_OVK_TYPE_INFO
};

} // namespace

class DerivedPair::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<DerivedPair> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&Pair::getOVKStaticTypeInfo(), "test::DerivedPair") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(DerivedPair)

class Tracked::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Tracked> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::Tracked") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(Tracked)

namespace {

class OVKVariable : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    QorOVKTypeInfo* s32 = &OVKSInt32::getOVKStaticTypeInfo();
};

QorOVKVariable reference(QorOVKTypeInfo* type, void* data, uint32_t count = 1, uint32_t index = 0) {
    return QorOVKVariable{type, count, index, data, 1};
}

TEST_F(OVKVariable, ElementAddresses) {
    int32_t values[3] = {};
    EXPECT_EQ(reference(s32, values, 3, 2).getAddress(), &values[2]);
    EXPECT_EQ(reference(s32, values, 3, 2).getAddress<int32_t>(), &values[2]);
    EXPECT_EQ(reference(s32, values, 3, 3).getAddress(), nullptr);
    EXPECT_EQ(reference(s32, values, 2, 2).getAddress(), nullptr);
    EXPECT_EQ(reference(s32, values, 0, 0).getAddress(), nullptr);
    EXPECT_EQ(reference(s32, nullptr, 2, 0).getAddress(), nullptr);
    EXPECT_EQ(reference(s32, nullptr, 3, 2).getAddress(), nullptr);
    EXPECT_EQ(reference(s32, values, 3).getElementAddress(1), &values[1]);
    // Index 0 is the data itself whatever the size.
    char byte = 0;
    EXPECT_EQ(reference(&OVKVoid::getOVKStaticTypeInfo(), &byte).getAddress(), &byte);
}

TEST_F(OVKVariable, CopyElementNeedsBothElements) {
    int32_t destination[2] = {0, 0};
    int32_t source[2] = {7, 9};
    const QorOVKVariable to = reference(s32, destination, 2, 1);
    EXPECT_TRUE(to.copyFrom(reference(s32, source, 2, 1)));
    EXPECT_EQ(destination[1], 9);
    EXPECT_TRUE(to.copyElement(0, 0, reference(s32, source, 2)));
    EXPECT_EQ(destination[0], 7);
    EXPECT_FALSE(to.copyElement(2, 0, reference(s32, source, 2)));
    EXPECT_FALSE(to.copyElement(0, 0, reference(s32, nullptr, 2)));
}

TEST_F(OVKVariable, Equality) {
    QorOVKTypeInfo* pair = &Pair::getOVKStaticTypeInfo();
    Pair a{1, 2}, b{1, 3}, c{2, 2};
    // Through the type's equality operator: only the keys are compared.
    EXPECT_TRUE(reference(pair, &a).equals(reference(pair, &b)));
    EXPECT_FALSE(reference(pair, &a).equals(reference(pair, &c)));
    // Without one: the bytes of the first values, whatever the index says.
    int32_t x[2] = {5, 6}, y[2] = {5, 7};
    EXPECT_TRUE(reference(s32, x, 2, 1).equals(reference(s32, y, 2, 1)));
    // Different types are never equal, even with equal bytes.
    uint32_t u = 5;
    EXPECT_FALSE(reference(s32, x).equals(reference(&OVKUInt32::getOVKStaticTypeInfo(), &u)));
    EXPECT_FALSE(reference(s32, x, 0).equals(reference(s32, y)));
    EXPECT_FALSE(reference(s32, x).equals(reference(s32, y, 0)));
}

TEST_F(OVKVariable, TextUnquotesAndNeedsATextForm) {
    Pair value{};
    QorString out("stale");
    reference(&Pair::getOVKStaticTypeInfo(), &value).toText(out);
    EXPECT_STREQ(out.getText(), "abc");

    int32_t number = -12;
    reference(s32, &number).toText(out);
    EXPECT_STREQ(out.getText(), "-12");
    reference(s32, &number, 0).toText(out);
    EXPECT_STREQ(out.getText(), "");
    char nothing = 0;
    reference(&OVKVoid::getOVKStaticTypeInfo(), &nothing).toText(out);
    EXPECT_STREQ(out.getText(), "");
}

TEST_F(OVKVariable, AssignmentCopiesIntoTheLeftAndKeepsItOnTop) {
    int32_t variable = 0, literal = 5;
    QorOVKVariableStack stack;
    stack.push(reference(s32, &variable));
    stack.push(reference(s32, &literal));
    const QorOVKOperatorEntry* assign = s32->findOperator(OVKOpAssign, s32->getNameHash());
    ASSERT_NE(assign, nullptr);
    EXPECT_TRUE(assign->mCallback(stack, nullptr));
    EXPECT_EQ(variable, 5);
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.at(0).mData, &variable);
    EXPECT_EQ(stack.at(0).mReference, 1);

    // A bool copies its byte as it is.
    QorOVKTypeInfo* boolType = &OVKBool::getOVKStaticTypeInfo();
    uint8_t flag = 0, two = 2;
    stack.push(reference(boolType, &flag));
    stack.push(reference(boolType, &two));
    boolType->findOperator(OVKOpAssign, boolType->getNameHash())->mCallback(stack, nullptr);
    EXPECT_EQ(flag, 2);
    EXPECT_EQ(stack.getDepth(), 2u);
}

TEST_F(OVKVariable, AssignmentFromATemporaryDestroysItInPlace) {
    QorOVKTypeInfo& type = Tracked::getOVKStaticTypeInfo();
    int targetDeaths = 0, sourceDeaths = 0;
    Tracked target;
    target.mDeaths = &targetDeaths;
    alignas(Tracked) unsigned char buffer[sizeof(Tracked)];
    auto* source = new (buffer) Tracked();
    source->mValue = 42;
    source->mDeaths = &sourceDeaths;

    int32_t below = 7;
    QorOVKVariableStack stack;
    stack.push(reference(s32, &below));
    stack.push(reference(&type, &target));
    stack.push(QorOVKVariable{&type, 1, 0, buffer, 0});
    EXPECT_TRUE(type.findOperator(OVKOpAssign, type.getNameHash())->mCallback(stack, nullptr));

    ASSERT_EQ(stack.getDepth(), 2u);
    EXPECT_EQ(target.mValue, 42);
    EXPECT_EQ(sourceDeaths, 1); // destroyed where it lies; the buffer stays ours
    EXPECT_EQ(targetDeaths, 0);
    EXPECT_EQ(stack.top<Tracked>(), &target);
    EXPECT_EQ(stack.at(0).mReference, 1);
    EXPECT_EQ(stack.getArg<int32_t>(1), &below);
    stack.clear();
    EXPECT_EQ(targetDeaths, 0); // borrowed entries destroy nothing
}

TEST_F(OVKVariable, OperandsAreCountedFromTheTop) {
    int32_t values[3] = {10, 11, 12};
    QorOVKVariableStack stack;
    stack.push(reference(s32, values, 3, 2));
    stack.push(reference(s32, values, 3, 0));
    stack.push(reference(s32, values, 3, 3)); // no element
    EXPECT_EQ(stack.top(), nullptr);
    EXPECT_EQ(stack.getArg(1), &values[0]);
    EXPECT_EQ(stack.getArg<int32_t>(2), &values[2]);
}

TEST_F(OVKVariable, CastConcernsTheFirstElementAndFollowsTheParents) {
    QorOVKTypeInfo* pair = &Pair::getOVKStaticTypeInfo();
    QorOVKTypeInfo* derived = &DerivedPair::getOVKStaticTypeInfo();
    DerivedPair values[2] = {};
    // A derived block casts to its base unchanged, whatever the index says.
    EXPECT_EQ(reference(derived, values, 2, 1).castTo<Pair>(), &values[0]);
    EXPECT_EQ(reference(derived, values, 2).castTo<DerivedPair>(), &values[0]);
    // Not the other way round, and never to an unrelated type.
    EXPECT_EQ(reference(pair, values).castTo<DerivedPair>(), nullptr);
    EXPECT_EQ(reference(derived, values).castTo<Tracked>(), nullptr);
    // Without an element there is nothing to cast.
    EXPECT_EQ(reference(derived, values, 0).castTo<Pair>(), nullptr);
    EXPECT_EQ(reference(derived, nullptr).castTo<Pair>(), nullptr);
    EXPECT_EQ(reference(nullptr, values).castTo<Pair>(), nullptr);
    // The companion form takes a type and an address.
    EXPECT_EQ(QorOVKVariable::castTo<Pair>(derived, &values[1]), &values[1]);
    EXPECT_EQ(QorOVKVariable::castTo<DerivedPair>(pair, &values[1]), nullptr);
}

TEST_F(OVKVariable, StoreReplacesTheHeldObject) {
    QorOVKTypeInfo& type = countedPtrType();
    int firstDeaths = 0, secondDeaths = 0;
    CountedPtr slots[2];
    const QorOVKVariable second = QorOVKVariable{&type, 2, 1, slots, 1};

    CountedVariable* first = new CountedVariable(&firstDeaths);
    EXPECT_EQ(second.store(first), &slots[1]);
    EXPECT_EQ(first->getRefCount(), 1);
    // Storing the held object again keeps it alive.
    second.store(first);
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(firstDeaths, 0);

    CountedPtr replacement(new CountedVariable(&secondDeaths));
    second.store(replacement);
    EXPECT_EQ(firstDeaths, 1);
    EXPECT_EQ(slots[1], replacement);
    EXPECT_EQ(replacement->getRefCount(), 2);
    EXPECT_TRUE(slots[0].isNull());

    // No element: nothing stored, nothing referenced.
    EXPECT_EQ((QorOVKVariable{&type, 2, 2, slots, 1}.store(replacement)), nullptr);
    EXPECT_EQ(replacement->getRefCount(), 2);
}

TEST_F(OVKVariable, SharedPointerValuesCountTheirReferences) {
    QorOVKTypeInfo& type = countedPtrType();
    EXPECT_EQ(type.getSize(), sizeof(CountedPtr));
    int deaths = 0;
    CountedPtr held(new CountedVariable(&deaths));

    // An owned temporary holding the object, assigned to a variable.
    alignas(CountedPtr) unsigned char slot[sizeof(CountedPtr)];
    type.constructValues(slot, 1);
    type.copyValue(slot, &held);
    held.reset();
    EXPECT_EQ(deaths, 0);
    CountedPtr variable;
    QorOVKVariableStack stack;
    stack.push(reference(&type, &variable));
    stack.push(QorOVKVariable{&type, 1, 0, slot, 0});
    type.findOperator(OVKOpAssign, type.getNameHash())->mCallback(stack, nullptr);
    EXPECT_EQ(variable->getRefCount(), 1); // the popped temporary released its reference
    EXPECT_EQ(stack.getDepth(), 1u);
    stack.clear();

    // getOVKInstance gives the held object's address.
    const QorOVKTypeInfo* owner = nullptr;
    const QorOVKFunctionEntry* instance = type.findFunction(calcNameHash("getOVKInstance"), &owner);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(owner, &type);
    ASSERT_EQ(instance->mParams.size(), 1u);
    EXPECT_EQ(instance->mParams[0].mTypeHash, calcNameHash("void"));
    EXPECT_EQ(instance->mParams[0].mPointer, 1);
    void* address = nullptr;
    instance->mCallback(&variable, &address, nullptr);
    EXPECT_EQ(address, variable.get());

    void* fresh = type.newValue();
    EXPECT_TRUE(static_cast<CountedPtr*>(fresh)->isNull());
    type.deleteValue(fresh);
    variable.reset();
    EXPECT_EQ(deaths, 1);
}

TEST_F(OVKVariable, SelectPushesTheChosenEntryAndReleasesTheOthers) {
    QorOVKTypeInfo& ptrType = countedPtrType();
    QorOVKTypeInfo* boolType = &OVKBool::getOVKStaticTypeInfo();
    struct Case {
        uint8_t condition;
        bool chooseFirst;
    };
    for (const Case c : {Case{2, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(int(c.condition));
        int firstDeaths = 0, secondDeaths = 0;
        alignas(CountedPtr) unsigned char first[sizeof(CountedPtr)];
        alignas(CountedPtr) unsigned char second[sizeof(CountedPtr)];
        new (first) CountedPtr(new CountedVariable(&firstDeaths));
        new (second) CountedPtr(new CountedVariable(&secondDeaths));
        uint8_t condition = c.condition;
        int32_t below = 0;

        QorOVKVariableStack stack;
        stack.push(reference(s32, &below));
        stack.push(reference(boolType, &condition));
        stack.push(QorOVKVariable{&ptrType, 1, 0, first, 0});
        stack.push(QorOVKVariable{&ptrType, 1, 0, second, 0});
        EXPECT_TRUE(selectOVKOperand(stack, nullptr));

        ASSERT_EQ(stack.getDepth(), 2u);
        EXPECT_EQ(stack.at(0).mData, c.chooseFirst ? static_cast<void*>(first) : second);
        EXPECT_EQ(stack.at(0).mReference, 0);
        EXPECT_EQ(stack.at(0).mTypeInfo, &ptrType);
        EXPECT_EQ(firstDeaths, c.chooseFirst ? 0 : 1);
        EXPECT_EQ(secondDeaths, c.chooseFirst ? 1 : 0);
        stack.clear(); // the chosen temporary is released once, with the stack
        EXPECT_EQ(firstDeaths, 1);
        EXPECT_EQ(secondDeaths, 1);
    }

    // A chosen variable comes back as the same reference.
    int32_t variable = 3, other = 4;
    uint8_t yes = 1;
    QorOVKVariableStack stack;
    stack.push(reference(boolType, &yes));
    stack.push(reference(s32, &variable));
    stack.push(reference(s32, &other));
    selectOVKOperand(stack, nullptr);
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.at(0).mData, &variable);
    EXPECT_EQ(stack.at(0).mReference, 1);
}

} // namespace
