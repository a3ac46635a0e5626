#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/runtime/QorOVKTaskTypes.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptVariables.h"
#include "tools/ScriptCodeEmitter.h"

#include <gtest/gtest.h>

#include <vector>

// Script code that reaches classes: calls, statics, new objects and local
// objects, and the constructor and "main" that attaching a class starts.

namespace {

using Scope = QorResTaskScriptScope;
using QorTaskScript = Scope::QorTaskScript;
using Record = QorTaskScript::QorCoArgscoProcFunc;
using tools::ScriptCodeEmitter;

template <class T> uint32_t idOf() {
    return T::getOVKStaticTypeInfo().getNameHash();
}

template <class L> uint64_t opIndex(uint32_t code) {
    return QorOVKNativeTable::addOperator(L::getOVKStaticTypeInfo(), code,
                                          QorOVKNativeTable::getOperandCount(code) == 2 ? idOf<L>() : 0);
}

uint32_t voidId() {
    return idOf<OVKVoid>();
}

uint32_t handleId() {
    return getOVKTaskCoArgsSPtrTypeInfo().getNameHash();
}

struct Param {
    uint32_t type;
    bool byReference;
};

class ScriptCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        initOVKTypeSystem();
        // A table of its own per test: no constructor or main runs on attach.
        static uint32_t sTables = 0;
        QorString name;
        name.format("test::ScriptCall::table%u", sTables++);
        mTable = getTaskScriptClassTable(calcNameHash(name.getText()));
        mClass = makeClass(*mTable, "test::ScriptCall::Actor");
    }

    static Scope::QorClass::SPtr makeClass(Scope::QorClassTable& table, const char* name) {
        Scope::QorClass::SPtr cls(new Scope::QorClass(name));
        addMember(*cls, "m", idOf<OVKSInt32>(), 0);
        addMember(*cls, "h", handleId(), 1);
        table.mTypes[cls->getNameHash()] = cls;
        table.mClasses.push_back(cls.get());
        return cls;
    }

    static void addMember(Scope::QorClass& cls, const char* name, uint32_t type, uint32_t index) {
        Scope::QorVariableDecl decl;
        decl.mTypeHash = type;
        decl.mOwner = cls.getName();
        decl.mQualifiedName = name;
        decl.mName = name;
        decl.mIndex = index;
        cls.mMemberVariables[calcNameHash(name)] = decl;
    }

    static Scope::QorFunction::SPtr addFunction(Scope::QorClass& cls, const char* name,
                                                std::vector<uint8_t> code, uint32_t result = voidId(),
                                                std::vector<Param> params = {}, uint32_t variables = 64,
                                                uint32_t postEntry = 0) {
        Scope::QorFunction::SPtr function(new Scope::QorFunction());
        function->mTexts[0] = name;
        function->mNameHash = calcNameHash(name);
        function->mCode = std::move(code);
        function->mTemporarySize = 64;
        function->mVariableSize = variables;
        function->mPostProcessEntry = postEntry;
        function->mSignature.push_back({result, 0, 0, 0});
        for (size_t i = 0; i < params.size(); ++i) {
            function->mSignature.push_back(
                {params[i].type, 0, static_cast<uint8_t>(params[i].byReference), 0});
            QorString paramName;
            paramName.format("p%zu", i);
            Scope::QorVariableDecl& decl = function->mLocalVariables[calcNameHash(paramName.getText())];
            decl.mTypeHash = params[i].type;
            decl.mName = paramName;
            decl.mFlags[Scope::QorVariableDecl::kFlagReference] = params[i].byReference ? 1 : 0;
            function->mVariableOrder.push_back(&decl);
        }
        const auto index = static_cast<int32_t>(cls.mFunctionInfos.size());
        cls.mFunctionInfos[function->mNameHash] = new Scope::QorOVKFuncInfo(function.get(), index);
        return function;
    }

    QorTSharedPointer<QorTaskScript> makeObject() {
        QorTSharedPointer<QorTaskScript> object(new QorTaskScript());
        object->setClass(mTable, mClass.get());
        return object;
    }

    // Runs the function on the object as its own coroutine, one update.
    static QorTSharedPointer<Record> start(QorTaskScript& object, Scope::QorFunction* function,
                                           int32_t* result = nullptr) {
        QorTSharedPointer<Record> record(new Record());
        record->pThis = &object;
        record->pFunction = function;
        record->pMemberVarList = object.getSharedVarList();
        if (result) record->retValue = {&OVKSInt32::getOVKStaticTypeInfo(), 1, 0, result, 1};
        object.startCoroutine(&QorTaskScript::coProcFunc, record.get(), 0, false);
        object.update();
        return record;
    }

    static int32_t memberOf(QorTaskScript& object) {
        return *static_cast<int32_t*>(object.findMemberVar(calcNameHash("m"))->mData);
    }

    Scope::QorClassTable* mTable = nullptr;
    Scope::QorClass::SPtr mClass;
};

TEST_F(ScriptCallTest, SynchronousCallCompletesInTheSameUpdate) {
    ScriptCodeEmitter twice;
    twice.pushLocal(0);
    twice.pushConstInt(idOf<OVKSInt32>(), 2);
    twice.op(opIndex<OVKSInt32>(OVKOpMul), 0);
    twice.ret();
    addFunction(*mClass, "twice", twice.take(), idOf<OVKSInt32>(), {{idOf<OVKSInt32>(), false}});

    ScriptCodeEmitter e; // m = twice(21)
    e.pushThis();
    e.pushMember(0);
    e.pushThis();
    e.pushConstInt(idOf<OVKSInt32>(), 21);
    e.call(calcNameHash("twice"), idOf<OVKSInt32>(), 8, 1);
    e.op(opIndex<OVKSInt32>(OVKOpAssign), 0);
    e.clearStack();
    e.ret();
    auto caller = addFunction(*mClass, "caller", e.take());
    auto object = makeObject();
    auto record = start(*object, caller.get());
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(memberOf(*object), 42);
}

TEST_F(ScriptCallTest, ByReferenceArgumentSharesTheCallersStorage) {
    ScriptCodeEmitter inc; // p0 += 5
    inc.pushLocal(0);
    inc.pushConstInt(idOf<OVKSInt32>(), 5);
    inc.op(opIndex<OVKSInt32>(OVKOpAddAssign), 0);
    inc.clearStack();
    inc.ret();
    for (const bool byReference : {true, false}) {
        addFunction(*mClass, "inc", inc.code(), voidId(), {{idOf<OVKSInt32>(), byReference}});
        ScriptCodeEmitter e; // sint32 local = 1; inc(local); return local;
        e.declareLocal(idOf<OVKSInt32>(), 1, 0);
        e.pushConstInt(idOf<OVKSInt32>(), 1);
        e.op(opIndex<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
        e.pushThis();
        e.pushLocal(0);
        e.call(calcNameHash("inc"), voidId(), 0, 1);
        e.clearStack();
        e.pushLocal(0);
        e.ret();
        auto caller = addFunction(*mClass, "caller", e.take(), idOf<OVKSInt32>());
        auto object = makeObject();
        int32_t result = 0;
        start(*object, caller.get(), &result);
        EXPECT_EQ(result, byReference ? 6 : 1) << byReference;
    }
}

TEST_F(ScriptCallTest, AsynchronousCallJoinsTheGroupOfItsPriority) {
    ScriptCodeEmitter waiter;
    waiter.sleep();
    waiter.ret();
    addFunction(*mClass, "waiter", waiter.take());

    ScriptCodeEmitter e; // h = async(7) waiter()
    e.pushThis();
    e.pushMember(1);
    e.pushConstInt(idOf<OVKSInt32>(), 7);
    e.pushThis();
    e.callAsync(opIndex<OVKSInt32>(OVKOpPlus), calcNameHash("waiter"), voidId(), 8, 0);
    e.op(QorOVKNativeTable::addOperator(getOVKTaskCoArgsSPtrTypeInfo(), OVKOpAssign, handleId()), 0);
    e.clearStack();
    e.ret();
    auto caller = addFunction(*mClass, "caller", e.take());
    auto object = makeObject();
    auto record = start(*object, caller.get());
    EXPECT_TRUE(record->isEnd());
    auto* handle = static_cast<QorTask::QorCoArgs::SPtr*>(object->findMemberVar(calcNameHash("h"))->mData);
    ASSERT_FALSE(handle->isNull());
    // Group 7 came after group 0 in the same update: the waiter sleeps now.
    EXPECT_FALSE((*handle)->isEnd());
    object->pauseCoroutines(7, true);
    object->update();
    EXPECT_FALSE((*handle)->isEnd());
    object->pauseCoroutines(7, false);
    object->update();
    EXPECT_TRUE((*handle)->isEnd());
}

TEST_F(ScriptCallTest, InitStaticFillsElementsFromTheBottomOfTheStack) {
    Scope::QorStaticVariable::SPtr values(
        new Scope::QorStaticVariable(&OVKSInt32::getOVKStaticTypeInfo(), 3, mClass->getName(), "values"));
    mTable->mStaticVariables[calcNameHash(values->getQualifiedName().getText())] = values;
    const uint32_t hash = calcNameHash(values->getQualifiedName().getText());
    ScriptCodeEmitter e;
    for (int32_t value : {10, 20, 30}) e.pushConstInt(idOf<OVKSInt32>(), value);
    e.initStatic(hash);
    e.pushThis();
    e.pushStatic(hash); // reads back element 0
    e.ret();
    auto function = addFunction(*mClass, "init", e.take(), idOf<OVKSInt32>());
    auto object = makeObject();
    int32_t result = 0;
    start(*object, function.get(), &result);
    const auto* elements = static_cast<const int32_t*>(values->mData);
    EXPECT_EQ(elements[0], 10);
    EXPECT_EQ(elements[1], 20);
    EXPECT_EQ(elements[2], 30);
    EXPECT_EQ(values->mIndex, 0u);
    EXPECT_EQ(result, 10);
}

TEST_F(ScriptCallTest, LocalArrayOfAScriptClassAttachesEveryElement) {
    ScriptCodeEmitter e; // Actor local[3]; local[2].m = 8; return local[2].m;
    e.declareLocal(mClass->getNameHash(), 3, 0);
    e.pushConstInt(idOf<OVKUInt32>(), 2);
    e.index();
    e.pushMember(0);
    e.pushConstInt(idOf<OVKSInt32>(), 8);
    e.op(opIndex<OVKSInt32>(OVKOpAssign), 0);
    e.ret();
    auto function =
        addFunction(*mClass, "locals", e.take(), idOf<OVKSInt32>(), {}, 3 * mClass->getSize() + 64);
    auto object = makeObject();
    int32_t result = 0;
    auto record = start(*object, function.get(), &result);
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(result, 8);
}

TEST_F(ScriptCallTest, NewObjectStaysAliveWhileAReferenceIntoItIsUsed) {
    QorString sptrName = mClass->getName();
    sptrName += "::SPtr";
    Scope::QorClassBase::SPtr sptr(new Scope::QorClassSPtr(mClass.get(), sptrName.getText()));
    mTable->mTypes[sptr->getNameHash()] = sptr;
    QorOVKParamList records;
    const uint64_t instance =
        QorOVKNativeTable::addFunction(*sptr, calcOVKFuncHash(records, "getOVKInstance", ""));
    ASSERT_NE(instance, 0u);
    ScriptCodeEmitter e; // return (new Actor).m = 9;
    e.newObject(mClass->getNameHash(), sptr->getNameHash(), 0);
    e.deref(instance, mClass->getNameHash());
    e.pushMember(0);
    e.pushConstInt(idOf<OVKSInt32>(), 9);
    e.op(opIndex<OVKSInt32>(OVKOpAssign), 8);
    e.ret();
    auto function = addFunction(*mClass, "make", e.take(), idOf<OVKSInt32>());
    auto object = makeObject();
    int32_t result = 0;
    auto record = start(*object, function.get(), &result);
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(result, 9);
}

TEST_F(ScriptCallTest, SetClassOnTheDefaultTableRunsTheConstructorFirstAndMainNextUpdate) {
    Scope::QorClassTable* defaults = getTaskScriptClassTable(calcNameHash(""));
    auto cls = makeClass(*defaults, "test::ScriptCall::Starter");
    ScriptCodeEmitter constructor; // m = 1; sleep; m = 10;
    const auto assign = [](ScriptCodeEmitter& e, int32_t value) {
        e.pushThis();
        e.pushMember(0);
        e.pushConstInt(idOf<OVKSInt32>(), value);
        e.op(opIndex<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
    };
    assign(constructor, 1);
    constructor.sleep();
    assign(constructor, 10);
    constructor.ret();
    addFunction(*cls, "test::ScriptCall::Starter", constructor.take());
    ScriptCodeEmitter main; // m += 100
    main.pushThis();
    main.pushMember(0);
    main.pushConstInt(idOf<OVKSInt32>(), 100);
    main.op(opIndex<OVKSInt32>(OVKOpAddAssign), 0);
    main.clearStack();
    main.ret();
    addFunction(*cls, "main", main.take());
    cls->resolveEntryFunctions();

    QorTSharedPointer<QorTaskScript> object(new QorTaskScript());
    object->setClass(defaults, cls.get());
    EXPECT_EQ(memberOf(*object), 1);
    object->update();
    EXPECT_EQ(memberOf(*object), 110);
    defaults->mTypes.erase(cls->getNameHash());
    defaults->mClasses.remove(cls.get());
}

} // namespace
