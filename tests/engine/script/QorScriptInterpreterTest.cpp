#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorOVKCode.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptVariables.h"
#include "engine/script/QorTable.h"
#include "tools/ScriptCodeEmitter.h"
#include "tools/TableImageWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Scope = QorResTaskScriptScope;
using QorTaskScript = Scope::QorTaskScript;
using Record = QorTaskScript::QorCoArgscoProcFunc;
using tools::ScriptCodeEmitter;

template <class T> uint32_t typeIdOf() {
    return T::getOVKStaticTypeInfo().getNameHash();
}

template <class L, class R = L> uint64_t opIndexOf(uint32_t code) {
    return QorOVKNativeTable::addOperator(L::getOVKStaticTypeInfo(), code,
                                          QorOVKNativeTable::getOperandCount(code) == 2 ? typeIdOf<R>() : 0);
}

// A native structure with a field and a function that hands out a pointer.
struct Probe {
    QOR_DECLARE_OVK_TYPE_INFO
    int32_t mValue = 0;
    int32_t mOther = 0;
};

bool probeNull(void*, void* result, QorOVKVariable*) {
    *static_cast<void**>(result) = nullptr;
    return true;
}

bool probeTwice(void*, void* result, QorOVKVariable* args) {
    int32_t value = 0;
    std::memcpy(&value, args[0].getAddress(), sizeof value);
    value *= 2;
    std::memcpy(result, &value, sizeof value);
    return true;
}

// The text a string argument designates, for checking where it points.
std::string sProbeText;

bool probeLength(void*, void* result, QorOVKVariable* args) {
    sProbeText = static_cast<const char*>(args[0].getAddress());
    const auto length = static_cast<int32_t>(sProbeText.size());
    std::memcpy(result, &length, sizeof length);
    return true;
}

class Probe::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Probe> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "test::Interpreter::Probe") {}
    void registerOperators() override {
        registerFunction("none", "sint32*", "", false, &probeNull);
        registerFunction("twice", "sint32", "sint32 value", true, &probeTwice);
        registerFunction("length", "sint32", "str text", true, &probeLength);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(Probe)

uint64_t probeFunction(const char* name, const char* params) {
    QorOVKParamList records;
    return QorOVKNativeTable::addFunction(Probe::getOVKStaticTypeInfo(),
                                          calcOVKFuncHash(records, name, params));
}

class ScriptInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override {
        initOVKTypeSystem();
        mTask = new QorTaskScript();
        mMembers = new Scope::QorSharedVarList();
        mMembers->mVariables.push_back(new QorOVKSharedVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1));
    }

    static Scope::QorFunction::SPtr makeFunction(std::vector<uint8_t> code, uint32_t temporaries = 32,
                                                 uint32_t variables = 32, uint32_t postEntry = 0) {
        Scope::QorFunction::SPtr function(new Scope::QorFunction());
        function->mTexts[0] = "f";
        function->mCode = std::move(code);
        function->mTemporarySize = temporaries;
        function->mVariableSize = variables;
        function->mPostProcessEntry = postEntry;
        function->mSignature.push_back({typeIdOf<OVKSInt32>(), 0, 0, 0});
        return function;
    }

    // Starts the function as a coroutine of the task with `this` and the
    // member list, and runs one update.
    QorTSharedPointer<Record> start(const Scope::QorFunction::SPtr& function, int32_t* result = nullptr) {
        QorTSharedPointer<Record> record(new Record());
        record->pThis = mTask.get();
        record->pFunction = function;
        record->pMemberVarList = mMembers;
        if (result) record->retValue = {&OVKSInt32::getOVKStaticTypeInfo(), 1, 0, result, 1};
        mTask->startCoroutine(&QorTaskScript::coProcFunc, record.get(), 0, false);
        mTask->update();
        return record;
    }

    int32_t member() const { return *static_cast<int32_t*>(mMembers->mVariables[0]->mData); }

    // m = value; as a statement.
    static void assignMember(ScriptCodeEmitter& e, int32_t value) {
        e.pushThis();
        e.pushMember(0);
        e.pushConstInt(typeIdOf<OVKSInt32>(), value);
        e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
    }

    QorTSharedPointer<QorTaskScript> mTask;
    QorTSharedPointer<Scope::QorSharedVarList> mMembers;
};

TEST_F(ScriptInterpreterTest, AddingTwoConstantsIntoAMemberLeavesTheSum) {
    ScriptCodeEmitter e;
    e.pushThis();
    e.pushMember(0);
    e.pushConstInt(typeIdOf<OVKSInt32>(), 2);
    e.pushConstInt(typeIdOf<OVKSInt32>(), 3);
    e.op(opIndexOf<OVKSInt32>(OVKOpAdd), 8);
    e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
    e.clearStack();
    e.ret();
    auto record = start(makeFunction(e.take()));
    EXPECT_EQ(member(), 5);
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(mTask->getContextCount(), 1); // the task's own main only
}

TEST_F(ScriptInterpreterTest, StartProcFuncRunsUpToTheFirstSleep) {
    ScriptCodeEmitter e;
    e.pushConstInt(typeIdOf<OVKSInt32>(), 9);
    e.ret();
    int32_t result = -1;
    Scope::QorFunction::SPtr function = makeFunction(e.take());
    Scope::QorFunction::SPtr moved = function;
    QorTSharedPointer<Scope::QorSharedVarList> noMembers, noArgs;
    mTask->startProcFunc(moved, noMembers, noArgs, {&OVKSInt32::getOVKStaticTypeInfo(), 1, 0, &result, 1});
    EXPECT_TRUE(moved.isNull());
    EXPECT_EQ(result, 9);
    EXPECT_EQ(mTask->getContextCount(), 1);
    EXPECT_EQ(function->getRefCount(), 1); // the record went with its frame
}

TEST_F(ScriptInterpreterTest, SleepResumesInTheNextFrame) {
    ScriptCodeEmitter e;
    assignMember(e, 1);
    e.sleep();
    assignMember(e, 2);
    e.ret();
    auto record = start(makeFunction(e.take()));
    EXPECT_EQ(member(), 1);
    EXPECT_FALSE(record->isEnd());
    mTask->update();
    EXPECT_EQ(member(), 2);
    EXPECT_TRUE(record->isEnd());
}

TEST_F(ScriptInterpreterTest, PostProcessBlockRunsOnReturnAndSleepEndsIt) {
    ScriptCodeEmitter e;
    assignMember(e, 1);
    e.ret();
    const uint32_t post = e.here();
    assignMember(e, 2);
    e.sleep();
    assignMember(e, 3);
    e.end();
    auto record = start(makeFunction(e.take(), 32, 32, post));
    EXPECT_EQ(member(), 2);
    EXPECT_TRUE(record->isEnd());
    mTask->update();
    EXPECT_EQ(member(), 2);
    EXPECT_EQ(mTask->getContextCount(), 1);
}

TEST_F(ScriptInterpreterTest, StoppingASleepingFunctionRunsItsPostProcessBlockOnce) {
    for (const bool withPost : {false, true}) {
        mMembers->mVariables[0] = new QorOVKSharedVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1);
        ScriptCodeEmitter e;
        e.sleep();
        assignMember(e, 1);
        e.ret();
        const uint32_t post = e.here();
        assignMember(e, 4);
        e.end();
        auto record = start(makeFunction(e.take(), 32, 32, withPost ? post : 0));
        mTask->stopAllCoroutines();
        EXPECT_TRUE(record->isEnd());
        EXPECT_EQ(member(), withPost ? 4 : 0);
        mTask->update();
    }
}

TEST_F(ScriptInterpreterTest, IndexingPastTheCountHaltsEveryFrame) {
    struct Case {
        int32_t index;
        bool halts;
    };
    for (const Case c : {Case{2, false}, Case{3, true}, Case{-1, true}}) {
        mMembers->mVariables[0] = new QorOVKSharedVariable(&OVKSInt32::getOVKStaticTypeInfo(), 1);
        ScriptCodeEmitter e;
        e.declareLocal(typeIdOf<OVKSInt32>(), 3, 0);
        e.pushConstInt(typeIdOf<OVKUInt32>(), c.index);
        e.index();
        e.pushConstInt(typeIdOf<OVKSInt32>(), 6);
        e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
        assignMember(e, 7);
        e.ret();
        auto record = start(makeFunction(e.take()));
        EXPECT_EQ(member(), c.halts ? 0 : 7) << c.index;
        EXPECT_EQ(record->isEnd(), !c.halts) << c.index;
        mTask->update();
        mTask->update();
        EXPECT_EQ(record->isEnd(), !c.halts) << c.index;
        mTask->stopAllCoroutines();
        EXPECT_TRUE(record->isEnd());
        mTask->update();
    }
}

TEST_F(ScriptInterpreterTest, ConditionalJumpsClearTheStackAsGiven) {
    struct Case {
        const char* name;
        bool jumpIfFalse;
        int32_t tested;
        int32_t expected; // -1: the result left untouched
    };
    // Each program pushes 11 first: a stack that was not cleared returns it.
    for (const Case c :
         {Case{"false jumps, cleared", true, 0, -1}, Case{"true falls through, cleared", true, 1, -1},
          Case{"equal jumps, cleared", false, 5, -1}, Case{"unequal keeps the value", false, 6, 6}}) {
        ScriptCodeEmitter e;
        e.pushConstInt(typeIdOf<OVKSInt32>(), 11);
        uint32_t branch;
        if (c.jumpIfFalse) {
            e.pushConstInt(typeIdOf<OVKBool>(), c.tested);
            branch = e.jumpIfFalse();
            if (c.tested) {
                e.ret();
            } else {
                e.pushConstInt(typeIdOf<OVKSInt32>(), 44);
                e.ret();
            }
        } else {
            e.pushConstInt(typeIdOf<OVKSInt32>(), c.tested);
            branch = e.jumpIfEqual(5);
            e.ret();
        }
        e.setTarget(branch, e.here());
        if (c.jumpIfFalse && c.tested) e.pushConstInt(typeIdOf<OVKSInt32>(), 44);
        e.ret();
        int32_t result = -1;
        start(makeFunction(e.take()), &result);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST_F(ScriptInterpreterTest, NativeCallsPushTheirResults) {
    ScriptCodeEmitter e;
    // m = twice(21)
    e.pushThis();
    e.pushMember(0);
    e.pushConstInt(typeIdOf<OVKSInt32>(), 21);
    e.callNative(probeFunction("twice", "sint32 value"), ScriptCodeEmitter::kNoMember, typeIdOf<OVKSInt32>(),
                 8, 1, true, false);
    e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
    e.clearStack();
    // A pointer result is pushed as a reference even when it is null; using
    // it then reads no value.
    e.declareLocal(Probe::getOVKStaticTypeInfo().getNameHash(), 1, 0);
    e.callNative(probeFunction("none", ""), ScriptCodeEmitter::kNoMember, typeIdOf<OVKSInt32>(), 16, 0, false,
                 true);
    e.ret();
    int32_t result = -1;
    auto record = start(makeFunction(e.take()), &result);
    EXPECT_EQ(member(), 42);
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(result, -1);
}

TEST_F(ScriptInterpreterTest, FieldsAreTakenOnlyInsideTheirValue) {
    struct Case {
        uint32_t offset;
        uint32_t count;
        bool halts;
    };
    for (const Case c : {Case{4, 1, false}, Case{0, 2, false}, Case{8, 1, true}, Case{4, 2, true}}) {
        ScriptCodeEmitter e;
        e.declareLocal(Probe::getOVKStaticTypeInfo().getNameHash(), 1, 0);
        e.pushField(typeIdOf<OVKSInt32>(), c.offset, c.count);
        e.pushConstInt(typeIdOf<OVKSInt32>(), 3);
        e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
        e.ret();
        int32_t result = -1;
        auto record = start(makeFunction(e.take()), &result);
        EXPECT_EQ(record->isEnd(), !c.halts) << c.offset;
        EXPECT_EQ(result, c.halts ? -1 : 3) << c.offset;
        mTask->stopAllCoroutines();
        mTask->update();
    }
}

// Code that passes no load check still only halts its own function.
TEST_F(ScriptInterpreterTest, MalformedCodeHaltsWithoutHarm) {
    const uint64_t add = opIndexOf<OVKSInt32>(OVKOpAdd);
    const uint64_t addFloat = opIndexOf<OVKFloat32>(OVKOpAdd);
    struct Case {
        const char* name;
        bool refusedAtLoad;
        void (*build)(ScriptCodeEmitter&, uint64_t, uint64_t);
    };
    const Case cases[] = {
        {"unknown code", true, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.instruction(25, 8); }},
        {"too few operands", false,
         [](ScriptCodeEmitter& e, uint64_t op, uint64_t) {
             e.pushConstInt(typeIdOf<OVKSInt32>(), 1);
             e.op(op, 0);
         }},
        {"operand of another type", false,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t op) {
             e.pushConstInt(typeIdOf<OVKUInt8>(), 1);
             e.pushConstInt(typeIdOf<OVKUInt8>(), 1);
             e.op(op, 0);
         }},
        {"result outside the temporaries", true,
         [](ScriptCodeEmitter& e, uint64_t op, uint64_t) {
             e.pushConstInt(typeIdOf<OVKSInt32>(), 1);
             e.pushConstInt(typeIdOf<OVKSInt32>(), 1);
             e.op(op, 30);
         }},
        {"native index", true, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.op(0x7FFFFFFFFFFFull, 0); }},
        {"end in the body", true, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.end(); }},
        {"running off the end", false, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.clearStack(); }},
        {"cut instruction", true,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             e.raw({0, 0, 0, 0, 0, 0, 0, 0});
         }},
        {"huge string", true,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             const uint32_t at = e.pushString("ab");
             e.put32(at + 8, 0xFFFFFFF0u);
         }},
        {"local outside the area", true,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.declareLocal(typeIdOf<OVKSInt32>(), 8, 4); }},
        {"local over a live one", false,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             e.declareLocal(typeIdOf<OVKSInt32>(), 2, 0);
             e.declareLocal(typeIdOf<OVKSInt32>(), 1, 4);
         }},
        {"missing local", false, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.pushLocal(0); }},
        {"member of no object", false,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             e.pushConstInt(typeIdOf<OVKSInt32>(), 0);
             e.pushMember(0);
         }},
        {"missing member", false,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             e.pushThis();
             e.pushMember(5);
         }},
        {"missing callee", false,
         [](ScriptCodeEmitter& e, uint64_t, uint64_t) {
             e.pushThis();
             e.call(calcNameHash("nothing"), typeIdOf<OVKSInt32>(), 0, 0);
         }},
        {"endless loop", false, [](ScriptCodeEmitter& e, uint64_t, uint64_t) { e.jump(0); }},
    };
    for (const Case& c : cases) {
        ScriptCodeEmitter e;
        c.build(e, add, addFloat);
        auto function = makeFunction(e.take(), 32, 8);
        QorString error;
        EXPECT_EQ(checkOVKFunctionCode(*function, error), !c.refusedAtLoad) << c.name;
        auto record = start(function);
        EXPECT_FALSE(record->isEnd()) << c.name;
        mTask->update();
        EXPECT_FALSE(record->isEnd()) << c.name;
        mTask->stopAllCoroutines();
        EXPECT_TRUE(record->isEnd()) << c.name;
        mTask->update();
    }
}

// Well-shaped instructions with random operands: whatever the code does, it
// runs, halts or ends inside its own storage.
TEST_F(ScriptInterpreterTest, RandomCodeNeverEscapesItsFunction) {
    const uint64_t natives[] = {opIndexOf<OVKSInt32>(OVKOpAdd),    opIndexOf<OVKSInt32>(OVKOpAssign),
                                opIndexOf<OVKSInt32>(OVKOpPreInc), opIndexOf<OVKSInt32>(OVKOpSelect),
                                opIndexOf<OVKUInt8>(OVKOpNot),     probeFunction("twice", "sint32 value"),
                                probeFunction("none", ""),         0};
    const uint32_t types[] = {typeIdOf<OVKSInt32>(), typeIdOf<OVKUInt8>(),
                              typeIdOf<OVKBool>(),   Probe::getOVKStaticTypeInfo().getNameHash(),
                              typeIdOf<OVKVoid>(),   12345};
    QorRand rand;
    rand.seed(1, 2, 3, 4);
    const auto pick = [&rand](uint32_t n) { return rand.next() % n; };
    const auto small = [&]() { return pick(4) == 0 ? rand.next() : pick(40); };
    for (int program = 0; program < 300; ++program) {
        ScriptCodeEmitter e;
        const uint32_t length = 1 + pick(30);
        std::vector<uint32_t> jumps;
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t code = pick(25);
            const uint32_t at = e.instruction(static_cast<uint8_t>(code), 8);
            switch (code) {
            case 1:
                e.raw(std::vector<uint8_t>(8 * (1 + pick(2)), 0x41));
                e.put32(at + 8, pick(17));
                break;
            case 0:
            case 6:
            case 8:
            case 9:
            case 13:
            case 19:
                e.raw(std::vector<uint8_t>(16, 0));
                e.put32(at + 8, types[pick(6)]);
                e.put32(at + 12, small());
                e.put32(at + 16, small());
                if (code == 8 || code == 13) e.put64(at + 8, natives[pick(8)]);
                break;
            case 15:
            case 16:
                e.raw(std::vector<uint8_t>(24, 0));
                e.put64(at + 8, natives[pick(8)]);
                e.put32(at + 16, pick(2) ? small() : ScriptCodeEmitter::kNoMember);
                e.put32(at + 20, types[pick(6)]);
                e.put32(at + 24, small());
                e.put8(at + 28, static_cast<uint8_t>(pick(3)));
                e.put8(at + 29, static_cast<uint8_t>(pick(2)));
                e.put8(at + 30, static_cast<uint8_t>(pick(2)));
                break;
            case 3:
            case 4:
            case 5:
            case 7:
            case 11:
            case 12:
            case 21:
            case 22:
            case 23:
                e.raw(std::vector<uint8_t>(8, 0));
                e.put32(at + 8, small());
                if (code >= 21) jumps.push_back(at);
                break;
            default:
                break;
            }
        }
        for (uint32_t at : jumps) e.setTarget(at, pick(e.here() / 8 + 1) * 8);
        const uint32_t post = pick(3) == 0 ? pick(e.here() / 8) * 8 : 0;
        int32_t result = 0;
        auto record = start(makeFunction(e.take(), pick(48), pick(48), post), &result);
        mTask->update();
        mTask->stopAllCoroutines();
        EXPECT_TRUE(record->isEnd());
        mTask->update();
    }
}

TEST(ScriptCodeCheckTest, RefusesMalformedCode) {
    initOVKTypeSystem();
    const uint64_t add = opIndexOf<OVKSInt32>(OVKOpAdd);
    struct Case {
        const char* name;
        std::vector<uint8_t> (*build)(uint64_t);
        uint32_t postEntry;
        bool ok;
    };
    const Case cases[] = {
        {"well formed",
         [](uint64_t op) {
             ScriptCodeEmitter e;
             e.pushConstInt(typeIdOf<OVKSInt32>(), 1);
             e.pushConstInt(typeIdOf<OVKSInt32>(), 2);
             e.op(op, 4);
             const uint32_t jump = e.jumpIfEqual(3);
             e.ret();
             e.setTarget(jump, e.here());
             e.ret();
             e.end();
             return e.take();
         },
         104, true},
        {"empty", [](uint64_t) { return std::vector<uint8_t>{}; }, 0, false},
        {"not a multiple of 8", [](uint64_t) { return std::vector<uint8_t>(12, 2); }, 0, false},
        {"unknown code", [](uint64_t) { return std::vector<uint8_t>{30, 0, 0, 0, 0, 0, 0, 0}; }, 0, false},
        {"cut instruction", [](uint64_t) { return std::vector<uint8_t>(16, 0); }, 0, false},
        {"string past the end",
         [](uint64_t) {
             ScriptCodeEmitter e;
             const uint32_t at = e.pushString("abc");
             e.put32(at + 8, 9);
             return e.take();
         },
         0, false},
        {"jump past the end",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.jump(64);
             return e.take();
         },
         0, false},
        {"jump into an instruction",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.jump(8);
             return e.take();
         },
         0, false},
        {"jump into the post-process block",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.jump(24);
             e.ret();
             e.end();
             return e.take();
         },
         24, false},
        {"post-process entry inside an instruction",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.jump(0);
             e.end();
             return e.take();
         },
         8, false},
        {"return in the post-process block",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.ret();
             e.ret();
             return e.take();
         },
         8, false},
        {"end in the body",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.end();
             return e.take();
         },
         0, false},
        {"unknown operator",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.op(0xFFFFFFFFull, 0);
             e.ret();
             return e.take();
         },
         0, false},
        {"operator result outside the temporaries",
         [](uint64_t op) {
             ScriptCodeEmitter e;
             e.op(op, 30);
             e.ret();
             return e.take();
         },
         0, false},
        {"native called with the wrong argument count",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.callNative(probeFunction("twice", "sint32 value"), ScriptCodeEmitter::kNoMember,
                          typeIdOf<OVKSInt32>(), 0, 2, true, false);
             e.ret();
             return e.take();
         },
         0, false},
        {"operator called as a native",
         [](uint64_t op) {
             ScriptCodeEmitter e;
             e.callNative(op, ScriptCodeEmitter::kNoMember, typeIdOf<OVKSInt32>(), 0, 1, true, false);
             e.ret();
             return e.take();
         },
         0, false},
        {"local outside the area",
         [](uint64_t) {
             ScriptCodeEmitter e;
             e.declareLocal(typeIdOf<OVKSInt32>(), 2, 28);
             e.ret();
             return e.take();
         },
         0, false},
    };
    for (const Case& c : cases) {
        Scope::QorFunction function;
        function.mTexts[0] = "f";
        function.mCode = c.build(add);
        function.mTemporarySize = 32;
        function.mVariableSize = 32;
        function.mPostProcessEntry = c.postEntry;
        QorString error;
        EXPECT_EQ(checkOVKFunctionCode(function, error), c.ok) << c.name << ": " << error.getText();
        EXPECT_EQ(error.getByteLength() != 0, !c.ok) << c.name;
    }
}

// Rows reached through a table member (member 1): Items {power, name string,
// colour row of Colours, odd of no kind, late on the last byte} with two
// rows; Colours {value}.
class ScriptColumnTest : public ScriptInterpreterTest {
protected:
    using Table = Scope::QorTable;

    void SetUp() override {
        ScriptInterpreterTest::SetUp();
        TableImageWriter colourRows(4);
        colourRows.putU32(colourRows.addRecord(), 0, 0xFF0000);
        colourRows.putU32(colourRows.addRecord(), 0, 0x0000FF);
        mColours = makeTable("test::Interpreter::Colours", colourRows);
        mColours->getRecordClass()->addColumn(calcNameHash("value"), column(0, 0));

        TableImageWriter itemRows(12);
        const struct {
            int32_t power;
            const char* name;
            uint32_t colour;
        } rows[] = {{30, "Sword", 1}, {-5, "Rusty dagger", 0}};
        for (const auto& row : rows) {
            const uint32_t n = itemRows.addRecord();
            itemRows.putU32(n, 0, static_cast<uint32_t>(row.power));
            itemRows.putString(n, 4, row.name);
            itemRows.putU32(n, 8, row.colour);
        }
        mItems = makeTable("test::Interpreter::Items", itemRows);
        Table::QorRecord& record = *mItems->getRecordClass();
        record.addColumn(calcNameHash("power"), column(0, 0));
        record.addColumn(calcNameHash("name"), column(Table::kColumnString, 4));
        record.addColumn(calcNameHash("colour"), column(Table::kColumnRow, 8, mColours));
        record.addColumn(calcNameHash("odd"), column(9, 0));
        record.addColumn(calcNameHash("late"), column(0, 11));
        ASSERT_TRUE(mItems->checkColumns());

        mMembers->mVariables.push_back(
            new QorOVKSharedVariable(&Table::QorTableBase::getOVKStaticTypeInfo(), 1));
        static_cast<Table::QorTableBase*>(mMembers->mVariables[1]->mData)->mTable = mItems;
    }

    static Table::SPtr makeTable(const char* name, const TableImageWriter& writer) {
        const std::vector<uint8_t> block = writer.write();
        QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(block.size())));
        std::memcpy(buffer->getData(), block.data(), block.size());
        Table::SPtr table(new Table(name));
        EXPECT_TRUE(table->setData(buffer));
        return table;
    }

    static Table::QorColumn column(uint32_t kind, uint32_t offset, Table::SPtr referenced = nullptr) {
        Table::QorColumn declared;
        declared.mKind = kind;
        declared.mOffset = offset;
        declared.mTable = referenced;
        return declared;
    }

    static uint32_t recordId() { return Table::QorRecordBase::getOVKStaticTypeInfo().getNameHash(); }

    // Pushes the handle of row `row` of the table member (its `get`).
    static void pushRow(ScriptCodeEmitter& e, int64_t row) {
        QorOVKParamList records;
        const uint64_t get = QorOVKNativeTable::addFunction(Table::QorTableBase::getOVKStaticTypeInfo(),
                                                            calcOVKFuncHash(records, "get", "uint32 index"));
        e.pushThis();
        e.pushConstInt(typeIdOf<OVKUInt32>(), row);
        e.callNative(get, 1, recordId(), 8, 1, false, false);
    }

    // m = row.column, read as a sint32, as a statement.
    static void assignColumn(ScriptCodeEmitter& e, int64_t row, uint32_t column) {
        e.pushThis();
        e.pushMember(0);
        pushRow(e, row);
        e.pushColumn(typeIdOf<OVKSInt32>(), column);
        e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
    }

    Table::SPtr mColours;
    Table::SPtr mItems;
};

TEST_F(ScriptColumnTest, ColumnsOfARowReachAMember) {
    const uint64_t length = probeFunction("length", "str text");
    struct Case {
        const char* name;
        void (*emit)(ScriptCodeEmitter&, uint64_t length);
        int32_t member;
        const char* text;
    };
    const Case cases[] = {
        {"power of row 1", [](ScriptCodeEmitter& e, uint64_t) { assignColumn(e, 1, 0); }, -5, ""},
        {"name of row 0",
         [](ScriptCodeEmitter& e, uint64_t length) { // m = length(items.get(0).name)
             e.pushThis();
             e.pushMember(0);
             pushRow(e, 0);
             e.pushColumn(typeIdOf<OVKSInt8>(), 1);
             e.callNative(length, ScriptCodeEmitter::kNoMember, typeIdOf<OVKSInt32>(), 24, 1, true, false);
             e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
             e.clearStack();
         },
         5, "Sword"},
        {"name of row 1",
         [](ScriptCodeEmitter& e, uint64_t length) {
             e.pushThis();
             e.pushMember(0);
             pushRow(e, 1);
             e.pushColumn(typeIdOf<OVKSInt8>(), 1);
             e.callNative(length, ScriptCodeEmitter::kNoMember, typeIdOf<OVKSInt32>(), 24, 1, true, false);
             e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
             e.clearStack();
         },
         12, "Rusty dagger"},
        {"value of the colour of row 0, then of row 1",
         [](ScriptCodeEmitter& e, uint64_t) {
             for (const int64_t row : {0, 1}) { // m += items.get(row).colour.value
                 e.pushThis();
                 e.pushMember(0);
                 pushRow(e, row);
                 e.pushColumn(recordId(), 2);
                 e.pushColumn(typeIdOf<OVKSInt32>(), 0);
                 e.op(opIndexOf<OVKSInt32>(OVKOpAddAssign), 0);
                 e.clearStack();
             }
         },
         0x0000FF + 0xFF0000, ""},
    };
    for (const Case& c : cases) {
        *static_cast<int32_t*>(mMembers->mVariables[0]->mData) = 0;
        sProbeText.clear();
        ScriptCodeEmitter e;
        c.emit(e, length);
        e.ret();
        auto record = start(makeFunction(e.take()));
        EXPECT_TRUE(record->isEnd()) << c.name;
        EXPECT_EQ(member(), c.member) << c.name;
        EXPECT_EQ(sProbeText, c.text) << c.name;
    }
}

// A row at or past the table's size halts its function, every frame, while
// the task's other coroutines go on.
TEST_F(ScriptColumnTest, RowPastTheSizeHaltsOnlyItsFunction) {
    struct Case {
        int64_t row;
        bool halts;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{-1, true}}) {
        *static_cast<int32_t*>(mMembers->mVariables[0]->mData) = 0;
        ScriptCodeEmitter reader; // m = items.get(row).power; m = 7;
        assignColumn(reader, c.row, 0);
        assignMember(reader, 7);
        reader.ret();
        auto read = start(makeFunction(reader.take()));
        ScriptCodeEmitter other; // sleep; return 3;
        other.sleep();
        other.pushConstInt(typeIdOf<OVKSInt32>(), 3);
        other.ret();
        int32_t result = 0;
        auto went = start(makeFunction(other.take()), &result);
        mTask->update();
        EXPECT_TRUE(went->isEnd()) << c.row;
        EXPECT_EQ(result, 3) << c.row;
        EXPECT_EQ(read->isEnd(), !c.halts) << c.row;
        EXPECT_EQ(member(), c.halts ? 0 : 7) << c.row;
        mTask->update();
        EXPECT_EQ(read->isEnd(), !c.halts) << c.row;
        mTask->stopAllCoroutines();
        EXPECT_TRUE(read->isEnd());
    }
}

// Columns the record class lacks or that do not fit their reading halt; a
// column of no kind reads as no value and leaves the target alone.
TEST_F(ScriptColumnTest, ColumnsThatDoNotFitHaltTheFunction) {
    struct Case {
        const char* name;
        uint32_t column;
        uint32_t type;
        bool halts;
    };
    const Case cases[] = {
        {"a column number past the record class", 5, typeIdOf<OVKSInt32>(), true},
        {"an in-place column ending past the record", 4, typeIdOf<OVKSInt32>(), true},
        {"the same column read as one byte", 4, typeIdOf<OVKSInt8>(), false},
        {"a string column read as a sint32", 1, typeIdOf<OVKSInt32>(), true},
        {"a row column read as a sint32", 2, typeIdOf<OVKSInt32>(), true},
        {"a column of no kind", 3, typeIdOf<OVKSInt32>(), false},
    };
    for (const Case& c : cases) {
        *static_cast<int32_t*>(mMembers->mVariables[0]->mData) = 99;
        ScriptCodeEmitter e; // m = items.get(0).column (a byte is only read); return 7;
        e.pushThis();
        e.pushMember(0);
        pushRow(e, 0);
        e.pushColumn(c.type, c.column);
        if (c.type == typeIdOf<OVKSInt32>()) e.op(opIndexOf<OVKSInt32>(OVKOpAssign), 0);
        e.clearStack();
        e.pushConstInt(typeIdOf<OVKSInt32>(), 7);
        e.ret();
        int32_t result = 0;
        auto record = start(makeFunction(e.take()), &result);
        EXPECT_EQ(record->isEnd(), !c.halts) << c.name;
        EXPECT_EQ(result, c.halts ? 0 : 7) << c.name;
        EXPECT_EQ(member(), 99) << c.name;
        mTask->stopAllCoroutines();
    }
}

} // namespace
