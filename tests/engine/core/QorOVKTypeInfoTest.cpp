#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ReflBase : public QorObject {
public:
    int32_t mHp = 0;
    int32_t mShared = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

class ReflChild : public ReflBase {
public:
    int32_t mLevel = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

bool getHp(void* object, void* result, QorOVKVariable*) {
    *static_cast<int32_t*>(result) = static_cast<ReflBase*>(object)->mHp;
    return true;
}

bool setHp(void* object, void*, QorOVKVariable* args) {
    static_cast<ReflBase*>(object)->mHp = *static_cast<int32_t*>(args[0].getAddress());
    return true;
}

} // namespace

// The child comes first: its constructor makes its parent's type info.
class ReflChild::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<ReflChild> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&ReflBase::getOVKStaticTypeInfo(), "test::ReflChild") {}
    void registerOperators() override {
        registerMember("mLevel", "uint8", 1, 24);
        registerMember("mShared", "float32", 1, 28);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(ReflChild)

class ReflBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<ReflBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::ReflBase") {}
    void registerOperators() override {
        registerMember("mHp", "sint32", 1, 16);
        registerMember("mShared", "OVKSInt32", 1, 20);
        registerFunction("getHp", "sint32", "", false, &getHp);
        registerFunction("setHp", "void", "const sint32 hp", false, &setHp);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(ReflBase)

namespace {

QorOVKTypeInfo& base() {
    return ReflBase::getOVKStaticTypeInfo();
}
QorOVKTypeInfo& child() {
    return ReflChild::getOVKStaticTypeInfo();
}

TEST(OVKTypeInfo, DerivedListsAreLinkedByTheStartUpPassOnly) {
    if (isOVKTypeSystemStarted()) GTEST_SKIP() << "the pass already ran in this process";
    EXPECT_EQ(base().getFirstDerived(), nullptr);
    EXPECT_EQ(child().getParent(), &base());
    // Before the pass a type has only its assignment and the select.
    EXPECT_NE(base().findOperator(OVKOpAssign, base().getNameHash()), nullptr);
    EXPECT_EQ(base().findMember(calcNameHash("mHp"), nullptr), nullptr);
    EXPECT_EQ(OVKSInt32::getOVKStaticTypeInfo().mToTextFn, nullptr);

    initOVKTypeSystem();
    EXPECT_EQ(base().getFirstDerived(), &child());
    EXPECT_EQ(child().getNextSibling(), nullptr);
    EXPECT_NE(OVKSInt32::getOVKStaticTypeInfo().mToTextFn, nullptr);
    initOVKTypeSystem();
    EXPECT_EQ(base().getFirstDerived(), &child());
    EXPECT_EQ(child().getNextSibling(), nullptr);
}

TEST(OVKTypeInfo, MembersAndFunctionsAreFoundThroughTheParent) {
    initOVKTypeSystem();
    const QorOVKTypeInfo* owner = &child();
    const QorOVKMemberEntry* hp = child().findMember(calcNameHash("mHp"), &owner);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(owner, &base());
    EXPECT_EQ(hp->mTypeHash, calcNameHash("sint32")); // the alias as written
    EXPECT_EQ(hp->mOffset, 16u);

    // Registered on both: the child's own entry wins.
    const QorOVKMemberEntry* shared = child().findMember(calcNameHash("mShared"), &owner);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(owner, &child());
    EXPECT_EQ(shared->mTypeHash, calcNameHash("float32"));

    EXPECT_EQ(child().findMember(calcNameHash("mMissing"), &owner), nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(base().findMember(calcNameHash("mLevel"), &owner), nullptr);

    // Functions are keyed by name and registered parameter types.
    const QorOVKFunctionEntry* set = child().findFunction(calcNameHash("setHp OVKSInt32"), &owner);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(owner, &base());
    ASSERT_EQ(set->mParams.size(), 2u);
    EXPECT_EQ(set->mParams[0].mTypeHash, calcNameHash("void"));
    EXPECT_EQ(set->mParams[1].mConst, 1);
    EXPECT_EQ(set->mStatic, 0);

    ReflChild object;
    int32_t argument = 42;
    QorOVKVariable args[1] = {{&OVKSInt32::getOVKStaticTypeInfo(), 1, 0, &argument, 1}};
    set->mCallback(&object, nullptr, args);
    const QorOVKFunctionEntry* get = child().findFunction(calcNameHash("getHp"), &owner);
    ASSERT_NE(get, nullptr);
    int32_t result = 0;
    get->mCallback(&object, &result, nullptr);
    EXPECT_EQ(result, 42);
}

TEST(OVKTypeInfo, KindAndCastFollowTheParentChain) {
    EXPECT_TRUE(child().isKindOf(&child()));
    EXPECT_TRUE(child().isKindOf(&base()));
    EXPECT_FALSE(base().isKindOf(&child()));
    EXPECT_FALSE(base().isKindOf(&OVKSInt32::getOVKStaticTypeInfo()));

    int object = 0;
    EXPECT_EQ(child().castTo(&object, &base()), &object);
    EXPECT_EQ(base().castTo(&object, &child()), nullptr);
}

TEST(OVKTypeInfo, EveryTypeHasItsAssignmentAndTheSharedSelect) {
    for (QorOVKTypeInfo* type :
         {&OVKVoid::getOVKStaticTypeInfo(), &OVKFloat32::getOVKStaticTypeInfo(), &base()}) {
        SCOPED_TRACE(type->getNameText());
        const QorOVKOperatorEntry* assign = type->findOperator(OVKOpAssign, type->getNameHash());
        ASSERT_NE(assign, nullptr);
        EXPECT_NE(assign->mCallback, nullptr);
        EXPECT_EQ(assign->mResultTypeHash, type->getNameHash());
        const QorOVKOperatorEntry* select = type->findOperator(OVKOpSelect, 0);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->mCallback, &selectOVKOperand);
        EXPECT_EQ(select->mResultTypeHash, 0u);
        EXPECT_EQ(type->findOperator(OVKOpSelect, type->getNameHash()), nullptr);
    }
    // The child inherits its parent's select; its assignment is its own.
    EXPECT_NE(child().findOperator(OVKOpAssign, child().getNameHash())->mCallback,
              base().findOperator(OVKOpAssign, base().getNameHash())->mCallback);
}

TEST(OVKTypeInfo, OperatorRegistrationReplacesAndIgnoresCodesOutOfRange) {
    auto& type = static_cast<QorOVKTypeInfoImplBase&>(base());
    const uint32_t key = calcNameHash("test.operand");
    type.registerOperator(OVKOpAdd, key, &selectOVKOperand, 1);
    type.registerOperator(OVKOpAdd, key, &assignOVKValue<int32_t>, 2);
    const QorOVKOperatorEntry* entry = child().findOperator(OVKOpAdd, key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mCallback, &assignOVKValue<int32_t>);
    EXPECT_EQ(entry->mResultTypeHash, 2u);

    type.registerOperator(kOVKOperatorCodeCount, key, &selectOVKOperand, 1);
    EXPECT_EQ(type.findOperator(kOVKOperatorCodeCount, key), nullptr);
    EXPECT_TRUE(type.getOperators(kOVKOperatorCodeCount).empty());
}

TEST(OVKTypeInfo, ParameterDeclarationsAreParsed) {
    struct Case {
        const char* text;
        const char* type;
        uint8_t isConst, isReference, isPointer;
    };
    const Case cases[] = {
        {"const sint8& pStr", "sint8", 1, 1, 0},
        {"cActWork*", "cActWork", 0, 0, 1},
        {"uint32 type", "uint32", 0, 0, 0},
        {"sint32 &", "sint32", 0, 1, 0},
        {"sint32", "sint32", 0, 0, 0},
        {"const", "", 1, 0, 0},
        {"constant x", "constant", 0, 0, 0},
        {"\t const  float32 * p", "float32", 1, 0, 1},
        {"", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QorOVKParamDecl decl;
        QorString type;
        parseOVKParamDecl(c.text, decl, type);
        EXPECT_STREQ(type.getText(), c.type);
        EXPECT_EQ(decl.mTypeHash, calcNameHash(c.type));
        EXPECT_EQ(decl.mConst, c.isConst);
        EXPECT_EQ(decl.mReference, c.isReference);
        EXPECT_EQ(decl.mPointer, c.isPointer);
    }
}

// A type made and destroyed while the engine runs, as script classes are.
class RuntimeType final : public QorOVKTypeInfoImplBase {
public:
    RuntimeType(QorOVKTypeInfo* parent, const char* name) : QorOVKTypeInfoImplBase(parent, name) {
        if (parent) parent->appendDerived(this);
    }
    void registerOperators() override {}
    void* newValue() const override { return nullptr; }
    void deleteValue(void*) const override {}
    void constructValues(void*, uint32_t) const override {}
    void destructValues(void*, uint32_t) const override {}
    void copyValue(void*, const void*) const override {}
    uint32_t getSize() const override { return 4; }
    uint32_t getAlignedSize() const override { return 4; }
};

TEST(OVKTypeInfo, DestroyedTypesUnlinkFromParentAndChildren) {
    auto* parent = new RuntimeType(nullptr, "test.runtime.parent");
    RuntimeType first(parent, "test.runtime.first");
    auto* middle = new RuntimeType(parent, "test.runtime.middle");
    RuntimeType last(parent, "test.runtime.last");
    RuntimeType grandChild(middle, "test.runtime.grandChild");

    delete middle;
    EXPECT_EQ(parent->getFirstDerived(), &first);
    EXPECT_EQ(first.getNextSibling(), &last);
    EXPECT_EQ(grandChild.getParent(), nullptr);

    delete parent;
    EXPECT_EQ(first.getParent(), nullptr);
    EXPECT_EQ(first.getNextSibling(), nullptr);
    EXPECT_EQ(last.getParent(), nullptr);
}

} // namespace
