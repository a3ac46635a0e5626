#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorTable.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Class = QorResTaskScript::QorClass;
using ClassTable = QorResTaskScript::QorClassTable;
using Function = QorResTaskScript::QorFunction;
using FuncInfo = QorResTaskScript::QorOVKFuncInfo;
using Table = QorResTaskScriptScope::QorTable;
using TaskScript = QorResTaskScript::QorTaskScript;

// A native value type a script class can take in as a base part.
struct Stats {
    QOR_DECLARE_OVK_TYPE_INFO
    int32_t mLevel = 0;
};
class Stats::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Stats> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::TaskScript::Stats") {}
    void registerOperators() override { registerMember("level", "sint32", 1, 0); }
};
QOR_DEFINE_OVK_TYPE_INFO(Stats)

class TaskScriptTest : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }

    static ClassTable* defaultTable() { return getTaskScriptClassTable(0xCDE723A5); }
    // A table of its own per test: tables are never destroyed.
    static ClassTable* ownTable() {
        QorString name = "test::";
        name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return getTaskScriptClassTable(calcNameHash(name.getText()));
    }
    // A name unique to the test, for classes of the shared default table.
    static std::string unique(const char* name) {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "::" + name;
    }

    static Class* makeClass(ClassTable* table, const std::string& name) {
        Class::SPtr cls(new Class(name.c_str()));
        table->mTypes[cls->getNameHash()] = cls;
        table->mClasses.push_back(cls.get());
        return cls.get();
    }

    static void addMember(Class& cls, const char* name, const char* typeName, uint32_t count = 1,
                          const char* qualified = nullptr) {
        QorResTaskScript::QorVariableDecl decl;
        decl.mName = name;
        decl.mQualifiedName = qualified ? qualified : name;
        decl.mTypeHash = calcNameHash(typeName);
        decl.mIndex = uint32_t(cls.mMemberVariables.size());
        decl.mCount = count;
        cls.mMemberVariables[calcNameHash(name)] = decl;
    }

    static void addFunction(Class& cls, const char* name) {
        Function::SPtr function(new Function());
        function->mTexts[0] = name;
        function->mNameHash = calcNameHash(name);
        function->mCode = {18, 0, 0, 0, 0, 0, 0, 0}; // a bare return
        cls.mFunctionInfos[function->mNameHash] =
            new FuncInfo(function.get(), int32_t(cls.mFunctionInfos.size()));
    }

    static int32_t& intMember(const TaskScript& script, const char* name, uint32_t element = 0) {
        QorOVKSharedVariable* variable = script.findMemberVar(calcNameHash(name));
        EXPECT_NE(variable, nullptr) << name;
        return *static_cast<int32_t*>(variable->getElementAddress(element));
    }

    static QorJSONValue::SPtr parse(const std::string& text) {
        QorJSONValue::SPtr root(new QorJSONValue());
        EXPECT_TRUE(QorJSONDecoder::parseText(*root, text.c_str(), text.size())) << text;
        return root;
    }
};

TEST_F(TaskScriptTest, CreateRefusesMissingTablesNamesAndNonClasses) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Enemy");
    addMember(*cls, "hp", "sint32");
    // The SPtr type of a class is in the table but is no script class.
    Class::SPtr sptrOwner(new Class("Other"));
    QorResTaskScript::QorClassBase::SPtr sptr(
        new QorResTaskScript::QorClassSPtr(sptrOwner.get(), "Other::SPtr"));
    table->mTypes[sptr->getNameHash()] = sptr;

    EXPECT_EQ(createTaskScript(nullptr, "Enemy"), nullptr);
    EXPECT_EQ(createTaskScript(table, "Missing"), nullptr);
    EXPECT_EQ(createTaskScript(table, "Other::SPtr"), nullptr);
    EXPECT_EQ(createTaskScript(getTaskScriptClassTable(calcNameHash("test::empty table")), "Enemy"), nullptr);

    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Enemy"));
    ASSERT_TRUE(script);
    EXPECT_EQ(script->getScriptClass(), cls);
    EXPECT_EQ(script->getClassTable(), table);
    EXPECT_EQ(script->getSharedVarList()->mVariables.size(), 1u);
    EXPECT_EQ(script->getSharedVarList()->mVariables[0].get(), script->findMemberVar(calcNameHash("hp")));
    EXPECT_EQ(intMember(*script, "hp"), 0);
}

TEST_F(TaskScriptTest, OnlyClassesOfTheDefaultTableStartTheirCoroutines) {
    for (ClassTable* table : {defaultTable(), ownTable()}) {
        Class* cls = makeClass(table, unique("Walker"));
        addFunction(*cls, unique("Walker").c_str());
        addFunction(*cls, "main");
        cls->resolveEntryFunctions();
        ASSERT_TRUE(cls->mConstructor && cls->mMain);
        QorTSharedPointer<TaskScript> script(createTaskScript(table, unique("Walker").c_str()));
        ASSERT_TRUE(script);
        const bool isDefault = table == defaultTable();
        const int32_t base = TaskScript().getContextCount();
        // The constructor has had its step (and ended); main waits for the next update.
        EXPECT_EQ(script->getContextCount(), base + (isDefault ? 1 : 0));
        script->update();
        EXPECT_EQ(script->getContextCount(), base);
    }
}

TEST_F(TaskScriptTest, MembersOfTheObjectsOwnNativeKindGetNoVariable) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Runner");
    QorString error;
    ASSERT_TRUE(cls->inheritBase(error, "QorTask", *table));
    addMember(*cls, "speed", "sint32");
    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Runner"));
    ASSERT_TRUE(script);
    const auto& byQualified = script->getMemberVarsByQualifiedName();
    ASSERT_EQ(byQualified.count(calcNameHash("QorTask")), 1u);
    EXPECT_FALSE(byQualified.at(calcNameHash("QorTask")));
    QorString json;
    writeTaskScriptJSON(script.get(), json, "");
    EXPECT_EQ(std::string(json.getText()).find(std::to_string(calcNameHash("QorTask"))), std::string::npos);
    EXPECT_NE(std::string(json.getText()).find(std::to_string(calcNameHash("speed"))), std::string::npos);
}

TEST_F(TaskScriptTest, InstanceArrayMembersGetTheClassTable) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Squad");
    addMember(*cls, "members", "QorOVKInstanceArray", 3);
    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Squad"));
    ASSERT_TRUE(script);
    QorOVKSharedVariable* lists = script->findMemberVar(calcNameHash("members"));
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->mCount, 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<QorOVKInstanceArray*>(lists->getElementAddress(i))->getClassTable(), table);
}

TEST_F(TaskScriptTest, NestedInstancesAreAttachedAndSelfNestingStops) {
    ClassTable* table = ownTable();
    Class* inner = makeClass(table, "Inner");
    addMember(*inner, "x", "sint32");
    Class* outer = makeClass(table, "Outer");
    addMember(*outer, "inner", "Inner", 2);
    Class* loop = makeClass(table, "Loop");
    addMember(*loop, "self", "Loop");

    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Outer"));
    QorOVKSharedVariable* nested = script->findMemberVar(calcNameHash("inner"));
    ASSERT_NE(nested, nullptr);
    for (uint32_t i = 0; i < 2; ++i) {
        auto* element = static_cast<TaskScript*>(nested->getElementAddress(i));
        EXPECT_EQ(element->getScriptClass(), inner);
        EXPECT_NE(element->findMemberVar(calcNameHash("x")), nullptr);
    }
    // A class holding itself by value ends at the nesting bound.
    QorTSharedPointer<TaskScript> looped(createTaskScript(table, "Loop"));
    EXPECT_TRUE(looped);
}

TEST_F(TaskScriptTest, JSONFormIsExactAndReadsBack) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Pair\"Q");
    addMember(*cls, "a", "sint32", 2, ""); // key 0xCDE723A5
    addMember(*cls, "b", "sint32", 1, "b");
    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Pair\"Q"));
    ASSERT_TRUE(script);
    intMember(*script, "a", 0) = 7;
    intMember(*script, "a", 1) = -8;
    intMember(*script, "b") = 9;

    QorString json;
    writeTaskScriptJSON(script.get(), json, "\t");
    const uint32_t bKey = calcNameHash("b");
    ASSERT_LT(bKey, 3454477221u);
    const std::string expected = "\t{\n"
                                 "\t\t\"TypeName\":\"Pair\\\"Q\",\n"
                                 "\t\t\"MemberList\":\n"
                                 "\t\t{\n"
                                 "\t\t\t\"" +
                                 std::to_string(bKey) +
                                 "\":\n"
                                 "\t\t\t{\n"
                                 "\t\t\t\t\"TypeName\":\"OVKSInt32\",\n"
                                 "\t\t\t\t\"ValueList\":\n"
                                 "\t\t\t\t[\n"
                                 "\t\t\t\t\t9\n"
                                 "\t\t\t\t]\n"
                                 "\t\t\t}\n"
                                 "\t\t\t,\n"
                                 "\t\t\t\"3454477221\":\n"
                                 "\t\t\t{\n"
                                 "\t\t\t\t\"TypeName\":\"OVKSInt32\",\n"
                                 "\t\t\t\t\"ValueList\":\n"
                                 "\t\t\t\t[\n"
                                 "\t\t\t\t\t7\n"
                                 "\t\t\t\t\t,\n"
                                 "\t\t\t\t\t-8\n"
                                 "\t\t\t\t]\n"
                                 "\t\t\t}\n"
                                 "\t\t}\n"
                                 "\t}\n";
    EXPECT_EQ(std::string(json.getText()), expected);

    QorTSharedPointer<TaskScript> copy(createTaskScript(table, "Pair\"Q"));
    readTaskScriptJSON(copy.get(), *parse(json.getText()));
    EXPECT_EQ(intMember(*copy, "a", 0), 7);
    EXPECT_EQ(intMember(*copy, "a", 1), -8);
    EXPECT_EQ(intMember(*copy, "b"), 9);
}

TEST_F(TaskScriptTest, ReadingSkipsWhatDoesNotFit) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Box");
    addMember(*cls, "a", "sint32", 2);
    addMember(*cls, "b", "sint32", 3);
    const std::string a = std::to_string(calcNameHash("a")), b = std::to_string(calcNameHash("b"));
    const struct {
        const char* what;
        std::string json;
        int32_t a0, a1, b0, b1, b2;
    } cases[] = {
        {"surplus values are ignored, a short list leaves the rest",
         "{\"TypeName\":\"Box\",\"MemberList\":{\"" + a +
             "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[1,2,3]},\"" + b +
             "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[4]}}}",
         1, 2, 4, 51, 52},
        {"another type leaves the member",
         "{\"TypeName\":\"Box\",\"MemberList\":{\"" + a +
             "\":{\"TypeName\":\"OVKFloat32\",\"ValueList\":[1,2]}}}",
         40, 41, 50, 51, 52},
        {"another class reads nothing",
         "{\"TypeName\":\"Crate\",\"MemberList\":{\"" + a +
             "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[1,2]}}}",
         40, 41, 50, 51, 52},
        {"unknown and malformed keys are skipped",
         "{\"TypeName\":\"Box\",\"MemberList\":{\"12x\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[1]},"
         "\"" +
             a + ".5\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[6]},\"7\":{}}}",
         6, 41, 50, 51, 52},
        {"a key written as a negative number",
         "{\"TypeName\":\"Box\",\"MemberList\":{\"-" + std::to_string(0x100000000ull - calcNameHash("b")) +
             "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[9]}}}",
         40, 41, 9, 51, 52},
    };
    for (const auto& c : cases) {
        QorTSharedPointer<TaskScript> script(createTaskScript(table, "Box"));
        intMember(*script, "a", 0) = 40;
        intMember(*script, "a", 1) = 41;
        for (uint32_t i = 0; i < 3; ++i) intMember(*script, "b", i) = int32_t(50 + i);
        readTaskScriptJSON(script.get(), *parse(c.json));
        EXPECT_EQ(intMember(*script, "a", 0), c.a0) << c.what;
        EXPECT_EQ(intMember(*script, "a", 1), c.a1) << c.what;
        EXPECT_EQ(intMember(*script, "b", 0), c.b0) << c.what;
        EXPECT_EQ(intMember(*script, "b", 1), c.b1) << c.what;
        EXPECT_EQ(intMember(*script, "b", 2), c.b2) << c.what;
    }
}

TEST_F(TaskScriptTest, ReattachingKeepsValuesOfUnchangedMembers) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Grow");
    addMember(*cls, "hp", "sint32");
    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Grow"));
    intMember(*script, "hp") = 12;
    Class* grown = makeClass(table, "Grow2");
    grown->assign(*cls);
    addMember(*grown, "mp", "sint32");
    script->setClass(table, grown);
    EXPECT_EQ(intMember(*script, "hp"), 12);
    EXPECT_EQ(intMember(*script, "mp"), 0);
    EXPECT_EQ(script->getSharedVarList()->mVariables.size(), 2u);
    EXPECT_EQ(script->getSharedVarList()->mRevision, 1);
}

TEST_F(TaskScriptTest, CastReachesBaseParts) {
    ClassTable* table = ownTable();
    Class* cls = makeClass(table, "Hero");
    QorString error;
    ASSERT_TRUE(cls->inheritBase(error, "test::TaskScript::Stats", *table));
    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Hero"));
    ASSERT_TRUE(script);
    QorOVKSharedVariable* part = script->findMemberVar(Stats::getOVKStaticTypeInfo().getNameHash());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(cls->castTo(script.get(), &Stats::getOVKStaticTypeInfo()), part->mData);
    EXPECT_EQ(cls->castTo(script.get(), &TaskScript::getOVKStaticTypeInfo()), script.get());
    EXPECT_EQ(cls->castTo(script.get(), &OVKSInt32::getOVKStaticTypeInfo()), nullptr);
    EXPECT_EQ(cls->castTo(nullptr, &Stats::getOVKStaticTypeInfo()), nullptr);
}

TEST_F(TaskScriptTest, TableInstancesReachTheirRowsThroughACloneOfTheTable) {
    ClassTable* table = ownTable();
    Table::SPtr rows(new Table("Rows"));
    table->mTypes[rows->getNameHash()] = rows;
    addMember(*rows, "QorResTaskScript::QorTable::QorTableBase", "QorResTaskScript::QorTable::QorTableBase");
    TableImageWriter writer(4);
    writer.putU32(writer.addRecord("first"), 0, 11);
    std::vector<uint8_t> block = writer.write();
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(block.size())));
    std::memcpy(buffer->getData(), block.data(), block.size());
    ASSERT_TRUE(rows->setData(buffer));
    EXPECT_FALSE(buffer);
    rows->mRevision = 5;

    QorTSharedPointer<TaskScript> script(createTaskScript(table, "Rows"));
    ASSERT_TRUE(script);
    QorOVKSharedVariable* member =
        script->findMemberVar(calcNameHash("QorResTaskScript::QorTable::QorTableBase"));
    ASSERT_NE(member, nullptr);
    const Table::SPtr& clone = static_cast<Table::QorTableBase*>(member->mData)->mTable;
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), rows.get());
    EXPECT_EQ(clone->mRevision, 1u);
    EXPECT_EQ(rows->mRevision, 5u);
    EXPECT_EQ(clone->getName(), rows->getName());
    EXPECT_EQ(clone->getData(), rows->getData());
    EXPECT_EQ(clone->getRecordClass(), rows->getRecordClass());
    EXPECT_EQ(loadLE32(clone->getAccessor().getByLabelHash(calcNameHash("first"))), 11u);
}

} // namespace
