#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"

#include <gtest/gtest.h>

namespace {

using Class = QorResTaskScript::QorClass;
using Function = QorResTaskScript::QorFunction;
using FuncInfo = QorResTaskScript::QorOVKFuncInfo;
using StaticVariable = QorResTaskScript::QorStaticVariable;
using TaskScript = QorResTaskScript::QorTaskScript;
using VarList = QorResTaskScript::QorSharedVarList;

// A native task base with one member.
class Body : public QorTask {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    int32_t mHp = 0;
};
class Body::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Body> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&QorTask::getOVKStaticTypeInfo(), "test::ScriptClass::Body") {}
    void registerOperators() override { registerMember("hp", "sint32", 1, 0); }
};
QOR_DEFINE_OVK_TYPE_INFO(Body)

class ScriptClassTest : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }

    // A table of its own per test: tables are never destroyed.
    QorResTaskScript::QorClassTable& table() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        QorString name = "test::";
        name += info->name();
        return *getTaskScriptClassTable(calcNameHash(name.getText()));
    }

    // A class entered into the table, as the build reader does.
    Class* makeClass(const char* name) {
        Class::SPtr cls(new Class(name));
        table().mTypes[cls->getNameHash()] = cls;
        table().mClasses.push_back(cls.get());
        return cls.get();
    }

    static Function::SPtr makeFunction(const char* name) {
        Function::SPtr function(new Function());
        function->mTexts[0] = name;
        function->mNameHash = calcNameHash(name);
        function->mCode = {18, 0, 0, 0, 0, 0, 0, 0}; // a bare return
        return function;
    }

    static void addFunction(Class& cls, const char* name, int32_t index) {
        Function::SPtr function = makeFunction(name);
        cls.mFunctionInfos[function->mNameHash] = new FuncInfo(function.get(), index);
    }

    static void addMember(Class& cls, const char* name, uint32_t index) {
        QorResTaskScript::QorVariableDecl decl;
        decl.mName = name;
        decl.mQualifiedName = name;
        decl.mTypeHash = constNameHash("sint32");
        decl.mIndex = index;
        cls.mMemberVariables[calcNameHash(name)] = decl;
    }
};

TEST_F(ScriptClassTest, ClassTablesAreMadeOnceByNameHash) {
    QorResTaskScript::QorClassTable* defaultTable = getTaskScriptClassTable(0xCDE723A5);
    ASSERT_NE(defaultTable, nullptr);
    EXPECT_EQ(getTaskScriptClassTable(0xCDE723A5), defaultTable);
    EXPECT_EQ(getTaskScriptClassTable(calcNameHash("")), defaultTable);

    QorResTaskScript::QorClassTable* other = getTaskScriptClassTable(calcNameHash("test::another table"));
    EXPECT_NE(other, defaultTable);
    EXPECT_TRUE(other->mTypes.empty());
    EXPECT_TRUE(other->mStaticVariables.empty());
}

TEST_F(ScriptClassTest, MergeStopsAtTheFirstDuplicatedMember) {
    Class& derived = *makeClass("Derived");
    addMember(derived, "hp", 0);
    Class& base = *makeClass("Base");
    const char* names[] = {"armor", "hp", "speed", "luck", "level", "mana"};
    for (uint32_t i = 0; i < 6; ++i) addMember(base, names[i], i);

    QorString error;
    EXPECT_FALSE(derived.mergeMemberVariables(error, base));
    EXPECT_STREQ(error.getText(), "Member variable is duplicated. 'hp'");
    // Declarations are merged in key order: those before "hp" came over, none after.
    const uint32_t hp = calcNameHash("hp");
    for (const char* name : names) {
        const uint32_t key = calcNameHash(name);
        if (key == hp) continue;
        EXPECT_EQ(derived.mMemberVariables.count(key), key < hp ? 1u : 0u) << name;
    }

    Class& fresh = *makeClass("Fresh");
    addMember(fresh, "own", 0);
    EXPECT_TRUE(fresh.mergeMemberVariables(error, base));
    EXPECT_EQ(fresh.mMemberVariables.size(), 7u);
    EXPECT_EQ(fresh.mMemberVariables[calcNameHash("speed")].mIndex, 3u); // 2 + the one it had
}

TEST_F(ScriptClassTest, MergeStaticVariablesRejectsATakenName) {
    Class& derived = *makeClass("Derived");
    Class& base = *makeClass("Base");
    StaticVariable::SPtr mine(new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Derived", "count"));
    StaticVariable::SPtr theirs(new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Base", "count"));
    StaticVariable::SPtr other(new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Base", "total"));
    base.mStaticVariables[calcNameHash("count")] = theirs;
    base.mStaticVariables[calcNameHash("total")] = other;

    QorString error;
    EXPECT_TRUE(derived.mergeStaticVariables(error, base));
    EXPECT_EQ(derived.mStaticVariables[calcNameHash("total")], other); // shared, not copied
    EXPECT_EQ(other->getRefCount(), 3);

    Class& clash = *makeClass("Clash");
    clash.mStaticVariables[calcNameHash("count")] = mine;
    EXPECT_FALSE(clash.mergeStaticVariables(error, base));
    EXPECT_STREQ(error.getText(), "Member variable is duplicated. 'count'");
    EXPECT_EQ(clash.mStaticVariables[calcNameHash("count")], mine);
}

TEST_F(ScriptClassTest, InheritedFunctionsKeepTheirSlotAndShareTheFunction) {
    Class& base = *makeClass("Base");
    addFunction(base, "draw", 0);
    addFunction(base, "update", 1);
    Class& derived = *makeClass("Derived");
    addFunction(derived, "update", 0);
    addFunction(derived, "jump", 1);

    derived.inheritFunctions(base);
    ASSERT_EQ(derived.mFunctionInfos.size(), 3u);
    EXPECT_EQ(derived.findFunctionInfo(calcNameHash("update"))->mIndex, 0);
    EXPECT_EQ(derived.findFunctionInfo(calcNameHash("jump"))->mIndex, 1);
    EXPECT_EQ(derived.findFunctionInfo(calcNameHash("draw"))->mIndex, 2);
    EXPECT_EQ(derived.findFunctionInfo(calcNameHash("missing")), nullptr);

    // The inherited name now runs the base's function, held by both infos.
    Function* update = base.findFunctionInfo(calcNameHash("update"))->mFunction.get();
    EXPECT_EQ(derived.findFunctionInfo(calcNameHash("update"))->mFunction.get(), update);
    Function::SPtr watch(update);
    EXPECT_EQ(update->getRefCount(), 3);
    base.mFunctionInfos.clear();
    EXPECT_EQ(update->getRefCount(), 2);
    derived.mFunctionInfos.clear();
    EXPECT_EQ(update->getRefCount(), 1);
}

TEST_F(ScriptClassTest, EntryFunctionsComeFromTheClassNameAndMain) {
    Class& cls = *makeClass("Enemy");
    cls.resolveEntryFunctions();
    EXPECT_TRUE(cls.mConstructor.isNull());
    EXPECT_TRUE(cls.mMain.isNull());

    addFunction(cls, "Enemy", 0);
    addFunction(cls, "main", 1);
    cls.resolveEntryFunctions();
    ASSERT_FALSE(cls.mConstructor.isNull());
    EXPECT_STREQ(cls.mConstructor->getName().getText(), "Enemy");
    ASSERT_FALSE(cls.mMain.isNull());
    EXPECT_STREQ(cls.mMain->getName().getText(), "main");
}

TEST_F(ScriptClassTest, NativeBaseMakesATaskClassWithItsSPtrType) {
    Class& cls = *makeClass("Enemy");
    QorString error;
    EXPECT_TRUE(cls.inheritBase(error, "test::ScriptClass::Body", table()));
    EXPECT_TRUE(cls.inheritBase(error, "NoSuchType", table()));
    EXPECT_EQ(cls.mBases.size(), 1u);
    EXPECT_EQ(cls.mIsTask, 1);

    const QorResTaskScript::QorVariableDecl& part =
        cls.mMemberVariables.at(calcNameHash("test::ScriptClass::Body"));
    EXPECT_EQ(part.mTypeHash, Body::getOVKStaticTypeInfo().getNameHash());
    EXPECT_STREQ(part.mOwner.getText(), "Enemy");
    EXPECT_EQ(part.mIndex, 0u);

    // No "test::ScriptClass::Body::SPtr" is registered, so no SPtr type yet.
    EXPECT_EQ(cls.mSPtrMade, 0);
    EXPECT_TRUE(cls.inheritBase(error, "QorTask", table()));
    EXPECT_EQ(cls.mSPtrMade, 1);
    auto sptr = table().mTypes.find(calcNameHash("Enemy::SPtr"));
    ASSERT_NE(sptr, table().mTypes.end());
    EXPECT_EQ(sptr->second->getSize(), sizeof(QorTSharedPointer<TaskScript>));
    EXPECT_NE(sptr->second->findFunction(calcNameHash("getOVKInstance"), nullptr), nullptr);
}

TEST_F(ScriptClassTest, KindsMembersAndCastsGoThroughTheBases) {
    Class& base = *makeClass("Base");
    QorString error;
    ASSERT_TRUE(base.inheritBase(error, "test::ScriptClass::Body", table()));
    Class& derived = *makeClass("Derived");
    ASSERT_TRUE(derived.inheritBase(error, "Base", table()));
    Class& unrelated = *makeClass("Unrelated");

    EXPECT_TRUE(derived.isKindOf(&Body::getOVKStaticTypeInfo()));
    EXPECT_TRUE(derived.isKindOf(&QorTask::getOVKStaticTypeInfo())); // a base of a base
    EXPECT_TRUE(derived.isKindOf(&derived));
    EXPECT_FALSE(derived.isKindOf(&unrelated));

    const QorOVKTypeInfo* owner = nullptr;
    EXPECT_NE(derived.findMember(calcNameHash("hp"), &owner), nullptr);
    EXPECT_EQ(owner, &Body::getOVKStaticTypeInfo());
    EXPECT_EQ(derived.findMember(calcNameHash("nothing"), &owner), nullptr);
    EXPECT_EQ(owner, nullptr);

    TaskScript instance;
    EXPECT_EQ(derived.castTo(&instance, &TaskScript::getOVKStaticTypeInfo()), &instance);
    EXPECT_TRUE(derived.isTaskScriptClass());
}

TEST_F(ScriptClassTest, ScriptBaseIsCopiedIn) {
    Class& base = *makeClass("Base");
    QorString error;
    ASSERT_TRUE(base.inheritBase(error, "test::ScriptClass::Body", table()));
    addMember(base, "hp", 1);
    addFunction(base, "main", 0);
    base.mStaticVariables[calcNameHash("count")] =
        new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Base", "count");
    base.mReferencedClasses[base.getNameHash()] = &base;

    Class& derived = *makeClass("Derived");
    EXPECT_TRUE(derived.inheritBase(error, "Base", table())) << error.getText();
    EXPECT_EQ(derived.mBases.front(), &Body::getOVKStaticTypeInfo());
    EXPECT_EQ(derived.mIsTask, 1);
    EXPECT_EQ(derived.mMemberVariables.size(), 2u);
    EXPECT_EQ(derived.mMemberVariables.count(calcNameHash("hp")), 1u);
    EXPECT_NE(derived.findFunctionInfo(calcNameHash("main")), nullptr);
    EXPECT_EQ(derived.mStaticVariables.size(), 1u);
    EXPECT_EQ(derived.mReferencedClasses.size(), 1u);
    base.mReferencedClasses.clear();
    derived.mReferencedClasses.clear();
}

TEST_F(ScriptClassTest, AssignCopiesTheClassAndRaisesTheRevision) {
    Class& source = *makeClass("Source");
    addFunction(source, "main", 0);
    addMember(source, "hp", 0);
    source.mText = "text";
    source.resolveEntryFunctions();
    Class& copy = *makeClass("Copy");
    copy.assign(source);
    EXPECT_EQ(copy.mRevision, 1u);
    EXPECT_EQ(copy.mMain, source.mMain);
    EXPECT_EQ(copy.mMemberVariables.size(), 1u);
    EXPECT_STREQ(copy.mText.getText(), "text");
}

TEST_F(ScriptClassTest, InstancesAreTaskScripts) {
    Class& cls = *makeClass("Enemy");
    EXPECT_EQ(cls.getSize(), sizeof(TaskScript));
    EXPECT_EQ(cls.getParent(), &QorTask::getOVKStaticTypeInfo());
    void* value = cls.newValue();
    ASSERT_NE(value, nullptr);
    cls.deleteValue(value);
}

TEST_F(ScriptClassTest, StartProcFuncTakesTheHoldersAndRunsAtOnce) {
    Function::SPtr function = makeFunction("run");
    Function* raw = function.get();
    Function::SPtr watch(raw);
    QorTSharedPointer<VarList> members(new VarList());
    VarList* rawMembers = members.get();
    QorTSharedPointer<VarList> watchMembers(rawMembers);
    QorTSharedPointer<VarList> args;

    QorTSharedPointer<TaskScript> task(new TaskScript());
    task->startProcFunc(function, members, args, QorOVKVariable{});
    EXPECT_TRUE(function.isNull());
    EXPECT_TRUE(members.isNull());
    // A function that never suspends has finished and let go of everything.
    EXPECT_EQ(raw->getRefCount(), 1);
    EXPECT_EQ(rawMembers->getRefCount(), 1);
    EXPECT_EQ(rawMembers->mRevision, -1);
}

TEST_F(ScriptClassTest, StaticVariableInitializerIsFoundByNamePlusSuffix) {
    Class& cls = *makeClass("Enemy");
    addFunction(cls, "hp", 0); // a function of the bare name is no initializer
    StaticVariable* hp = new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Enemy", "hp");
    EXPECT_FALSE(cls.addStaticVariable(table(), hp));
    EXPECT_EQ(cls.mStaticVariables[calcNameHash("hp")].get(), hp);
    EXPECT_EQ(table().mStaticVariables[calcNameHash("Enemy::hp")].get(), hp);

    addFunction(cls, "countOVKStaticInitializer", 1);
    Function* initializer = cls.findFunctionInfo(calcNameHash("countOVKStaticInitializer"))->mFunction.get();
    StaticVariable* count = new StaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1, "Enemy", "count");
    EXPECT_TRUE(cls.addStaticVariable(table(), count));
    EXPECT_EQ(initializer->getRefCount(), 1); // its call has ended
    EXPECT_EQ(table().mStaticVariables[calcNameHash("Enemy::count")].get(), count);
}

} // namespace
