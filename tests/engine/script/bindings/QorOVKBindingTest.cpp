// Binding an engine class to task scripts: declarations by signature texts,
// the function keys they give, and calls through thunks as the script machine
// makes them.

#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/bindings/QorOVKCallThunk.h"
#include "engine/script/bindings/QorSampleValueTypes.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

class Bound {
public:
    int32_t mCount = 3;
    float mScale = 0.5f;
    QorString mText;
    float mSamples[2] = {1.5f, -2.0f};
    QOR_DECLARE_OVK_TYPE_INFO
};

bool boundGetHash(void* object, void* result, QorOVKVariable*) {
    setOVKResult<uint32_t>(result, static_cast<Bound*>(object)->mText.getHash());
    return true;
}

bool boundReplace(void* object, void*, QorOVKVariable* args) {
    static_cast<Bound*>(object)->mText.replaceAll(readOVKTextArg(args, 0), readOVKTextArg(args, 1));
    return true;
}

bool boundRead(void* object, void* result, QorOVKVariable* args) {
    const uint32_t index = readOVKArg<uint32_t>(args, 0, UINT32_MAX);
    const bool valid = index < 2;
    if (valid) writeOVKArg(args, 1, static_cast<Bound*>(object)->mSamples[index]);
    setOVKBoolResult(result, valid);
    return true;
}

bool boundGetText(void* object, void* result, QorOVKVariable*) {
    setOVKResult<const char*>(result, static_cast<Bound*>(object)->mText.getText());
    return true;
}

bool boundTwice(void*, void* result, QorOVKVariable* args) {
    setOVKResult<int32_t>(result, 2 * readOVKArg<int32_t>(args, 0));
    return true;
}

bool boundPickFirst(void*, void* result, QorOVKVariable*) {
    setOVKResult<int32_t>(result, 1);
    return true;
}

bool boundPickSecond(void*, void* result, QorOVKVariable*) {
    setOVKResult<int32_t>(result, 2);
    return true;
}

} // namespace

class Bound::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Bound> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::Bound") {}
    void registerOperators() override {
        declareMember("mCount", "const sint32", offsetof(Bound, mCount));
        declareMember("mScale", "float32", offsetof(Bound, mScale));
        registerFunction("getHash", "uint32", "", false, &boundGetHash);
        registerFunction("replace", "void", "sint8& rSearchStr, sint8& rReplaceStr", false, &boundReplace);
        registerFunction("read", "bool", "uint32 index, float32& rValue", false, &boundRead);
        registerFunction("getText", "const str*", "", false, &boundGetText);
        registerFunction("twice", "sint32", "sint32 value", true, &boundTwice);
        // Differ only in parameters of unregistered types: the later one wins.
        registerFunction("pick", "sint32", "unknownType a", false, &boundPickFirst);
        registerFunction("pick", "sint32", "otherUnknown b, alsoUnknown c", false, &boundPickSecond);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(Bound)

namespace {

class OVKBinding : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    QorOVKTypeInfo& bound = Bound::getOVKStaticTypeInfo();

    // The entry a script call of `name` with arguments of these registered
    // types finds, as the machine builds its key.
    const QorOVKFunctionEntry* find(const std::string& name, std::initializer_list<const char*> argTypes) {
        std::string key = name;
        for (const char* type : argTypes) key += std::string(" ") + findOVKTypeInfo(type)->getNameText();
        return bound.findFunction(calcNameHash(key.c_str()), nullptr);
    }
};

TEST_F(OVKBinding, FunctionKeysLeaveOutTheResult) {
    QorOVKParamList records;
    EXPECT_EQ(calcOVKFuncKey(records, "bool", "getHash", ""), 0x95688FCDu);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(calcOVKFuncKey(records, "uint32", "getHash", ""), 0x95688FCDu);
    // A class-typed parameter adds its registered name.
    EXPECT_EQ(calcOVKFuncKey(records, "void", "g", "test::Bound& rOther"), calcNameHash("g test::Bound"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].mTypeHash, calcNameHash("void"));
    EXPECT_EQ(records[1].mReference, 1);
}

TEST_F(OVKBinding, DeclaredRecordsCarryTheFlagsOfTheirTexts) {
    const QorOVKFunctionEntry* getText = find("getText", {});
    ASSERT_NE(getText, nullptr);
    ASSERT_EQ(getText->mParams.size(), 1u);
    EXPECT_EQ(getText->mParams[0].mTypeHash, calcNameHash("str"));
    EXPECT_EQ(getText->mParams[0].mConst, 1);
    EXPECT_EQ(getText->mParams[0].mPointer, 1);
    EXPECT_EQ(getText->mParams[0].mReference, 0);

    const QorOVKFunctionEntry* replace = find("replace", {"sint8", "str"});
    ASSERT_NE(replace, nullptr);
    ASSERT_EQ(replace->mParams.size(), 3u);
    EXPECT_EQ(replace->mParams[0].mTypeHash, calcNameHash("void"));
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(replace->mParams[i].mTypeHash, calcNameHash("sint8"));
        EXPECT_EQ(replace->mParams[i].mReference, 1);
    }
    EXPECT_EQ(replace->mStatic, 0);
    EXPECT_EQ(find("twice", {"sint32"})->mStatic, 1);
}

TEST_F(OVKBinding, MembersAreConstantByTheirTypeText) {
    struct Case {
        const char* name;
        const char* type;
        uint8_t isConst;
        uint32_t offset;
    };
    const Case cases[] = {
        {"mCount", "sint32", 1, offsetof(Bound, mCount)},
        {"mScale", "float32", 0, offsetof(Bound, mScale)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QorOVKTypeInfo* owner = nullptr;
        const QorOVKMemberEntry* member = bound.findMember(calcNameHash(c.name), &owner);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(owner, &bound);
        EXPECT_EQ(member->mTypeHash, calcNameHash(c.type));
        EXPECT_EQ(member->mConst, c.isConst);
        EXPECT_EQ(member->mCount, 1u);
        EXPECT_EQ(member->mOffset, c.offset);
    }

    // Blanks after "const" are skipped; an unregistered type is kept as named.
    auto& base = static_cast<QorOVKTypeInfoImplBase&>(bound);
    base.declareMember("test.tabbed", "const \t uint8", 4);
    base.declareMember("test.other", "someType", 8);
    const QorOVKMemberEntry* tabbed = bound.findMember(calcNameHash("test.tabbed"), nullptr);
    EXPECT_EQ(tabbed->mTypeHash, calcNameHash("uint8"));
    EXPECT_EQ(tabbed->mConst, 1);
    EXPECT_EQ(bound.findMember(calcNameHash("test.other"), nullptr)->mTypeHash, calcNameHash("someType"));
}

TEST_F(OVKBinding, CallsReachTheThunkThroughValueReferences) {
    Bound object;
    object.mText = "a-b-a";

    // Text arguments by reference to their first characters.
    char search[] = "a", replacement[] = "xy";
    QorOVKVariable texts[2] = {refTo("sint8", search), refTo("sint8", replacement)};
    find("replace", {"sint8", "sint8"})->mCallback(&object, nullptr, texts);
    EXPECT_STREQ(object.mText.getText(), "xy-b-xy");

    // A result delivered into storage that holds a constructed value.
    uint32_t hash = 0;
    find("getHash", {})->mCallback(&object, &hash, nullptr);
    EXPECT_EQ(hash, calcNameHash("xy-b-xy"));
    const char* text = nullptr;
    find("getText", {})->mCallback(&object, &text, nullptr);
    EXPECT_EQ(text, object.mText.getText());

    // An output reference is written only when its result says it is valid.
    struct Case {
        uint32_t index;
        uint8_t valid;
        float value;
    };
    for (const Case c : {Case{1, 1, -2.0f}, Case{2, 0, 7.0f}}) {
        uint32_t index = c.index;
        float value = 7.0f;
        uint8_t result = 0xCC;
        QorOVKVariable args[2] = {refTo("uint32", &index), refTo("float32", &value)};
        find("read", {"uint32", "float32"})->mCallback(&object, &result, args);
        EXPECT_EQ(result, c.valid);
        EXPECT_EQ(value, c.value);
    }

    // A static function needs no object.
    int32_t input = 21, doubled = 0;
    QorOVKVariable arg = refTo("sint32", &input);
    find("twice", {"sint32"})->mCallback(nullptr, &doubled, &arg);
    EXPECT_EQ(doubled, 42);

    // The later of two declarations with one key replaced the earlier.
    int32_t picked = 0;
    find("pick", {})->mCallback(&object, &picked, nullptr);
    EXPECT_EQ(picked, 2);
}

TEST_F(OVKBinding, ThunkHelpersTolerateArgumentsWithoutAnElement) {
    float value = 1.0f;
    QorOVKVariable missing[2] = {QorOVKVariable{findOVKTypeInfo("sint8"), 0, 0, nullptr, 1},
                                 QorOVKVariable{findOVKTypeInfo("float32"), 1, 1, &value, 1}};
    EXPECT_STREQ(readOVKTextArg(missing, 0), "");
    EXPECT_EQ(readOVKArg<float>(missing, 1, 3.0f), 3.0f);
    EXPECT_FALSE(writeOVKArg(missing, 1, 5.0f));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(OVKBinding, TaskScriptsHaveTheirSharedPointerType) {
    const QorOVKTypeInfo* type = findOVKTypeInfo("QorResTaskScript::QorTaskScript::SPtr");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getParent(), nullptr);
    EXPECT_NE(type->findFunction(calcNameHash("getOVKInstance"), nullptr), nullptr);
    EXPECT_EQ(type->getSize(), sizeof(QorTSharedPointer<QorResTaskScript::QorTaskScript>));
}

TEST_F(OVKBinding, SampleValueTypesAreRegisteredWithTheirKinds) {
    struct Row {
        const char* name;
        uint32_t size;
        bool pointer;
    };
    for (const Row& row :
         {Row{"QorSharedInstance::SPtr", sizeof(void*), true},
          Row{"QorSharedInstance", sizeof(QorSharedInstance), false}, Row{"QorStruct", 12, false},
          Row{"QorStruct2", 12, false}, Row{"QorVar::SPtr", sizeof(void*), true},
          Row{"QorVar", sizeof(QorVar), false}, Row{"QorVar2::SPtr", sizeof(void*), true},
          Row{"QorVar2", sizeof(QorVar2), false}}) {
        SCOPED_TRACE(row.name);
        const QorOVKTypeInfo* type = findOVKTypeInfo(row.name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->getSize(), row.size);
        EXPECT_EQ(type->getAlignedSize(), row.size);
        EXPECT_EQ(type->findFunction(calcNameHash("getOVKInstance"), nullptr) != nullptr, row.pointer);
    }

    const QorOVKTypeInfo* var = findOVKTypeInfo("QorVar");
    const QorOVKTypeInfo* var2 = findOVKTypeInfo("QorVar2");
    ASSERT_TRUE(var && var2);
    EXPECT_TRUE(var2->isKindOf(var));
    EXPECT_FALSE(var->isKindOf(var2));
    EXPECT_FALSE(findOVKTypeInfo("QorVar2::SPtr")->isKindOf(findOVKTypeInfo("QorVar::SPtr")));
    QorVar2 value;
    EXPECT_EQ(var2->castTo(&value, var), &value);
    EXPECT_EQ(var->castTo(&value, var2), nullptr);

    // A new shared instance is uncounted until a pointer takes it.
    auto* made = static_cast<QorVar*>(var->newValue());
    EXPECT_EQ(made->mValue, 0);
    QorVar::SPtr held(made);
    EXPECT_EQ(made->getRefCount(), 1);
}

} // namespace
