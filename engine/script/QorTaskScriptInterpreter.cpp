// The interpreter of compiled script functions: the body of every script
// function's coroutine. The code is not trusted even after its load check:
// every operand, offset, index and native entry is checked as it is used, and
// anything out of place halts the function (it stays suspended until its
// coroutine is stopped) without touching other frames.

#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/runtime/QorOVKTaskTypes.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorOVKCode.h"
#include "engine/script/QorScriptVariables.h"
#include "engine/script/QorTable.h"
#include "engine/script/QorTaskScript.h"

#include <algorithm>
#include <cstring>
#include <vector>

using Scope = QorResTaskScriptScope;
using QorTaskScript = Scope::QorTaskScript;
using QorCoArgscoProcFunc = QorTaskScript::QorCoArgscoProcFunc;

namespace {

constexpr int32_t kStateCalled = 15;
constexpr int32_t kStateSlept = 17;
constexpr int32_t kStateHalted = 19;
// A run of one entry that goes on longer than this is taken as caught in a
// loop and halted: the frame it runs in must end.
constexpr uint32_t kMaxInstructionsPerEntry = 1u << 22;
constexpr uint64_t kMaxWorkBytes = 16u << 20;

struct QorProcFuncLocal : QorTask::QorCoLocal {
    ~QorProcFuncLocal() override {
        pRecordTable.mTable.reset();
        ovkLocalStack.clear();
        clearStack();
        // The result slot of a call that never came back.
        if (!callRetValue.mReference) callRetValue.destructValues();
        pCallCoArgs.reset();
        pCallArgList.reset();
        pOVKStackBuffer.reset();
    }

    // Pops every entry, then releases the temporaries kept for references.
    void clearStack() {
        ovkStack.clear();
        for (const QorOVKVariable& kept : keptTemporaries) kept.destructValues();
        keptTemporaries.clear();
    }
    // Pops the top; an owned value is kept alive until the stack is cleared,
    // since a reference into it may be pushed next.
    void popKeep() {
        const QorOVKVariable& top = ovkStack.at(0);
        if (!top.mReference && top.mData) keptTemporaries.push_back(top);
        ovkStack.popKeep();
    }

    QorSharedBufferNoneAtomic::SPtr pOVKStackBuffer;
    uint8_t* pOVKStack = nullptr;
    uint8_t* pOVKLocalArea = nullptr;
    const uint8_t* pCode = nullptr;
    QorTaskScript* pCallee = nullptr;
    Scope::QorFunction* pCalleeFunc = nullptr;
    QorTSharedPointer<Scope::QorSharedVarList> pCallArgList;
    QorTSharedPointer<QorCoArgscoProcFunc> pCallCoArgs;
    QorOVKVariable callRetValue{nullptr, 0, 0, nullptr, 1};
    QorOVKVariableStack ovkStack;
    QorOVKVariableStack ovkLocalStack;
    // The table and row of the last row column read; a later read replaces them.
    Scope::QorTable::QorTableBase pRecordTable;
    Scope::QorTable::QorRecordBase recordRef;
    std::vector<QorOVKVariable> keptTemporaries;
    uint64_t workSize = 0;
    uint32_t temporarySize = 0;
    uint32_t variableSize = 0;
};

const QorOVKTypeInfo& voidType() {
    return OVKVoid::getOVKStaticTypeInfo();
}

bool isScriptClass(const QorOVKTypeInfo* type) {
    const auto* cls = dynamic_cast<const Scope::QorClassBase*>(type);
    return cls && cls->isTaskScriptClass();
}

// Values of the type are QorTaskScript objects.
bool isScriptObjectType(const QorOVKTypeInfo* type) {
    return type && (isScriptClass(type) || type->isKindOf(&QorTaskScript::getOVKStaticTypeInfo()));
}

// A value of `type` may stand where one of `wanted` is expected.
bool isOfType(const QorOVKTypeInfo* type, const QorOVKTypeInfo* wanted) {
    if (!type || !wanted) return false;
    if (type == wanted || type->getNameHash() == wanted->getNameHash() || type->isKindOf(wanted)) return true;
    return wanted == &QorTaskScript::getOVKStaticTypeInfo() && isScriptClass(type);
}

bool isAligned(const void* address, uint64_t size) {
    uint64_t alignment = 1;
    while (alignment < 8 && alignment * 2 <= size) alignment *= 2;
    return reinterpret_cast<uintptr_t>(address) % alignment == 0;
}

// A script object without a class (a function started directly) reaches its
// members through the list its starter gave.
Scope::QorSharedVarList* getMemberVarListOf(QorTaskScript* object, const QorCoArgscoProcFunc& args) {
    if (!object) return nullptr;
    // The object keeps its list, so the pointer outlives this call.
    if (object->getScriptClass()) return object->getSharedVarList().get();
    return object == args.pThis ? args.pMemberVarList.get() : nullptr;
}

class Interpreter {
public:
    Interpreter(QorTaskScript& task, QorTask::QorContext& context, QorTask::Stack& frame,
                QorCoArgscoProcFunc& args, QorProcFuncLocal& local, bool postProcess)
        : mTask(task), mContext(context), mFrame(frame), mArgs(args), mLocal(local),
          mFunction(*args.pFunction), mCode(mFunction.mCode.data()), mCodeSize(mFunction.mCode.size()),
          mPostProcess(postProcess) {}

    bool run();
    // Ends this entry; the function is re-entered every frame and halts again.
    bool halt() {
        if (!mArgs.isEnd()) {
            mContext.sleep(0);
            mFrame.mState = kStateHalted;
        }
        return false;
    }

private:
    QorOVKTypeInfo* findType(uint32_t hash) const {
        if (QorOVKTypeInfo* type = findOVKTypeInfo(hash)) return type;
        if (Scope::QorClassTable* table = mTask.getClassTable()) {
            auto found = table->mTypes.find(hash);
            if (found != table->mTypes.end()) return found->second.get();
        }
        return nullptr;
    }
    bool isVoidHash(uint32_t hash) const { return findType(hash) == &voidType(); }
    // The address of `bytes` at an offset of the temporary or the variable
    // area; null when it does not lie inside or is misaligned for the size.
    uint8_t* temporary(uint32_t offset, uint64_t bytes) const {
        return area(mLocal.pOVKStack, mLocal.temporarySize, offset, bytes);
    }
    uint8_t* variable(uint32_t offset, uint64_t bytes) const {
        return area(mLocal.pOVKLocalArea, mLocal.variableSize, offset, bytes);
    }
    static uint8_t* area(uint8_t* start, uint64_t size, uint32_t offset, uint64_t bytes) {
        if (!start || !isInside(offset, bytes, size)) return nullptr;
        uint8_t* address = start + offset;
        return isAligned(address, bytes) ? address : nullptr;
    }
    // The object a stack entry designates, when it is a script object.
    static QorTaskScript* objectOf(const QorOVKVariable& entry) {
        if (!isScriptObjectType(entry.mTypeInfo)) return nullptr;
        return static_cast<QorTaskScript*>(entry.getAddress());
    }
    const QorOVKVariable* memberOf(QorTaskScript* object, uint32_t index) const {
        Scope::QorSharedVarList* list = getMemberVarListOf(object, mArgs);
        if (!list || index >= list->mVariables.size() || !list->mVariables[index]) return nullptr;
        return list->mVariables[index].get();
    }
    // The type a shared-pointer type holds, or null for any other type.
    QorOVKTypeInfo* pointeeOf(const QorOVKTypeInfo* type) const {
        if (const auto* sptr = dynamic_cast<const Scope::QorClassSPtr*>(type)) return sptr->mClass.get();
        if (!type) return nullptr;
        const QorString& name = type->getName();
        const uint32_t length = name.getByteLength();
        if (length <= 6 || std::strcmp(name.getText() + length - 6, "::SPtr") != 0) return nullptr;
        return findType(calcNameHash(QorString(name.getText(), length - 6).getText()));
    }
    // A pointer handed out by a native as a value of `result`: a native of a
    // shared-pointer type yields its pointee, so the two must agree.
    bool isPointerResultOf(const QorOVKNativeEntry& entry, const QorOVKTypeInfo* result) const {
        if (!result) return false;
        if (const QorOVKTypeInfo* pointee = pointeeOf(entry.mOwner)) return isOfType(pointee, result);
        const QorOVKTypeInfo* declared = findOVKTypeInfo(entry.mParams[0].mTypeHash);
        return declared == &voidType() || isOfType(declared, result);
    }

    bool pushConst(const uint8_t* ins);
    bool initStatic(const uint8_t* ins);
    bool pushMember(const uint8_t* ins);
    bool pushStatic(const uint8_t* ins);
    bool pushField(const uint8_t* ins);
    bool pushColumn(const uint8_t* ins);
    bool deref(const uint8_t* ins);
    bool declareLocal(const uint8_t* ins);
    bool callOperator(const uint8_t* ins);
    // 1 to go on, 0 to leave the body returning false (halted), 2 returning true.
    int call(const uint8_t* ins);
    bool callNative(const uint8_t* ins);
    bool index();
    bool doReturn();
    bool newObject(const uint8_t* ins);

    QorTaskScript& mTask;
    QorTask::QorContext& mContext;
    QorTask::Stack& mFrame;
    QorCoArgscoProcFunc& mArgs;
    QorProcFuncLocal& mLocal;
    Scope::QorFunction& mFunction;
    const uint8_t* mCode;
    uint64_t mCodeSize;
    bool mPostProcess;
};

bool Interpreter::pushConst(const uint8_t* ins) {
    QorOVKTypeInfo* type = findType(loadLE32(ins + 8));
    // The literal holds eight bytes.
    if (!type || type->getSize() > 8) return false;
    mLocal.ovkStack.push({type, 1, 0, const_cast<uint8_t*>(ins + 16), 1});
    return true;
}

bool Interpreter::initStatic(const uint8_t* ins) {
    Scope::QorClassTable* table = mTask.getClassTable();
    if (!table) return false;
    auto found = table->mStaticVariables.find(loadLE32(ins + 8));
    if (found == table->mStaticVariables.end() || !found->second) return false;
    Scope::QorStaticVariable& target = *found->second;
    QorOVKVariableStack& stack = mLocal.ovkStack;
    uint32_t k = stack.getDepth();
    if (k > target.mCount) return false;
    bool ok = true;
    while (!stack.isEmpty()) {
        --k;
        target.mIndex = k;
        const QorOVKVariable& top = stack.at(0);
        if (!isOfType(top.mTypeInfo, target.mTypeInfo) ||
            top.mTypeInfo->getSize() < target.mTypeInfo->getSize())
            ok = false;
        else
            target.copyFrom(top);
        stack.pop();
    }
    target.mIndex = 0;
    return ok;
}

bool Interpreter::pushMember(const uint8_t* ins) {
    if (mLocal.ovkStack.isEmpty()) return false;
    const QorOVKVariable* member = memberOf(objectOf(mLocal.ovkStack.at(0)), loadLE32(ins + 8));
    if (!member) return false;
    QorOVKVariable entry = *member;
    entry.mReference = 1;
    mLocal.popKeep();
    mLocal.ovkStack.push(entry);
    return true;
}

bool Interpreter::pushStatic(const uint8_t* ins) {
    Scope::QorClassTable* table = mTask.getClassTable();
    if (!table || mLocal.ovkStack.isEmpty()) return false;
    auto found = table->mStaticVariables.find(loadLE32(ins + 8));
    if (found == table->mStaticVariables.end() || !found->second) return false;
    QorOVKVariable entry = *found->second;
    entry.mReference = 1;
    mLocal.popKeep();
    mLocal.ovkStack.push(entry);
    return true;
}

bool Interpreter::pushField(const uint8_t* ins) {
    if (mLocal.ovkStack.isEmpty()) return false;
    const QorOVKVariable& top = mLocal.ovkStack.at(0);
    auto* base = static_cast<uint8_t*>(top.getAddress());
    QorOVKTypeInfo* type = findType(loadLE32(ins + 8));
    const uint32_t offset = loadLE32(ins + 12);
    const uint32_t count = loadLE32(ins + 16);
    if (!base || !type) return false;
    // The field lies inside the value it is taken from.
    const uint64_t bytes = static_cast<uint64_t>(type->getSize()) * count;
    const uint64_t whole = top.mTypeInfo->getSize();
    if (offset > whole || bytes > whole - offset) return false;
    mLocal.popKeep();
    mLocal.ovkStack.push({type, count, 0, base + offset, 1});
    return true;
}

bool Interpreter::pushColumn(const uint8_t* ins) {
    if (mLocal.ovkStack.isEmpty()) return false;
    const QorOVKVariable& top = mLocal.ovkStack.at(0);
    const bool isRecord = dynamic_cast<const Scope::QorTable::QorRecord*>(top.mTypeInfo) ||
                          top.mTypeInfo == &Scope::QorTable::QorRecordBase::getOVKStaticTypeInfo();
    const auto* handle =
        isRecord ? static_cast<const Scope::QorTable::QorRecordBase*>(top.getAddress()) : nullptr;
    if (!handle || !handle->mTable || !handle->mRecord || !handle->mTable->mTable) return false;
    const Scope::QorTable& table = *handle->mTable->mTable;
    const Scope::QorTable::QorRecord* records = table.getRecordClass();
    QorOVKTypeInfo* result = findType(loadLE32(ins + 8));
    const uint32_t column = loadLE32(ins + 12);
    if (!result || !records || column >= records->mColumnOrder.size()) return false;
    const Scope::QorTable::QorColumn& declared = *records->mColumnOrder[column];
    const uint64_t recordSize = table.getAccessor().getRecordSize();
    Scope::QorTable* referenced = nullptr;
    const void* address = table.readColumn(handle->mRecord, column, &referenced);
    if (declared.mKind < Scope::QorTable::kColumnString) {
        // A value read in place lies inside its record.
        if (declared.mOffset > recordSize || result->getSize() > recordSize - declared.mOffset) return false;
    } else if (declared.mKind == Scope::QorTable::kColumnString) {
        if (result->getSize() != 1) return false;
    } else if (declared.mKind == Scope::QorTable::kColumnRow) {
        if (!referenced || !address || result->getSize() != sizeof(Scope::QorTable::QorRecordBase))
            return false;
        mLocal.pRecordTable.mTable = referenced;
        mLocal.recordRef.mTable = &mLocal.pRecordTable;
        mLocal.recordRef.mRecord = static_cast<const uint8_t*>(address);
        address = &mLocal.recordRef;
    }
    mLocal.popKeep();
    mLocal.ovkStack.push({result, 1, 0, const_cast<void*>(address), 1});
    return true;
}

bool Interpreter::deref(const uint8_t* ins) {
    const QorOVKNativeEntry* entry =
        QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Function);
    if (!entry || entry->mParams.size() != 1 || mLocal.ovkStack.isEmpty()) return false;
    const QorOVKVariable& top = mLocal.ovkStack.at(0);
    void* address = top.getAddress();
    QorOVKTypeInfo* result = findType(loadLE32(ins + 16));
    if (!address || !isOfType(top.mTypeInfo, entry->mOwner) || !isPointerResultOf(*entry, result))
        return false;
    void* pointer = nullptr;
    entry->mFunction(address, &pointer, nullptr);
    mLocal.popKeep();
    mLocal.ovkStack.push({result, 1, 0, pointer, 1});
    return pointer != nullptr;
}

bool Interpreter::declareLocal(const uint8_t* ins) {
    QorOVKTypeInfo* type = findType(loadLE32(ins + 8));
    const uint32_t count = loadLE32(ins + 12);
    if (!type) return false;
    const uint64_t bytes = static_cast<uint64_t>(type->getSize()) * count;
    uint8_t* storage = variable(loadLE32(ins + 16), bytes);
    if (!storage) return false;
    // Live locals never share storage: constructing over one would leak it,
    // and both entries would destroy the same values.
    for (uint32_t depth = 0; depth < mLocal.ovkLocalStack.getDepth(); ++depth) {
        const QorOVKVariable& other = mLocal.ovkLocalStack.at(depth);
        if (other.mReference || !other.mData || !other.mTypeInfo) continue;
        auto* start = static_cast<uint8_t*>(other.mData);
        const uint64_t size = static_cast<uint64_t>(other.mTypeInfo->getSize()) * other.mCount;
        if (storage < start + size && start < storage + bytes) return false;
    }
    std::memset(storage, 0, bytes);
    type->constructValues(storage, count);
    if (isScriptClass(type)) {
        auto* objects = reinterpret_cast<QorTaskScript*>(storage);
        for (uint32_t i = 0; i < count; ++i)
            (objects + i)->setClass(mTask.getClassTable(), static_cast<Scope::QorClass*>(type));
    }
    mLocal.ovkLocalStack.push({type, count, 0, storage, 0});
    mLocal.ovkStack.push({type, count, 0, storage, 1});
    return true;
}

bool Interpreter::callOperator(const uint8_t* ins) {
    const QorOVKNativeEntry* entry =
        QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Operator);
    QorOVKVariableStack& stack = mLocal.ovkStack;
    if (!entry || stack.getDepth() < entry->mOperandCount) return false;
    // Each callback reads its operands with the widths of the types it was
    // registered for.
    switch (entry->mOperandCount) {
    case 1:
        if (!isOfType(stack.at(0).mTypeInfo, entry->mOwner)) return false;
        break;
    case 2:
        if (!isOfType(stack.at(1).mTypeInfo, entry->mOwner)) return false;
        if (entry->mKey != 0 &&
            (!stack.at(0).mTypeInfo || stack.at(0).mTypeInfo->getNameHash() != entry->mKey))
            return false;
        break;
    default:
        break;
    }
    uint8_t* result = nullptr;
    if (QorOVKNativeTable::writesResult(entry->mCode)) {
        const QorOVKTypeInfo* type = findType(entry->mResultTypeHash);
        if (!type) return false;
        result = temporary(loadLE32(ins + 16), type->getSize());
        if (!result) return false;
    }
    entry->mOperator(stack, result);
    return true;
}

int Interpreter::call(const uint8_t* ins) {
    QorOVKVariableStack& stack = mLocal.ovkStack;
    const uint32_t n = ins[28];
    const bool async = ins[29] != 0;
    if (stack.getDepth() < n + 1 + (async ? 1u : 0u)) return 0;
    QorTaskScript* object = objectOf(stack.at(n));
    Scope::QorClass* cls = (object ? object->getScriptClass() : nullptr);
    Scope::QorOVKFuncInfo* info = cls ? cls->findFunctionInfo(loadLE32(ins + 16)) : nullptr;
    if (!info || !info->mFunction || info->mFunction->getParamCount() != n) return 0;
    Scope::QorFunction::SPtr callee = info->mFunction;
    const uint32_t offset = loadLE32(ins + 24);

    // Check everything before anything changes.
    const QorOVKNativeEntry* converter = nullptr;
    uint8_t* handleSlot = nullptr;
    QorOVKTypeInfo* resultType = nullptr;
    uint8_t* resultSlot = nullptr;
    const bool calleeVoid = callee->mSignature.empty() || isVoidHash(callee->mSignature[0].mTypeHash);
    if (async) {
        converter = QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Operator);
        handleSlot = temporary(offset, sizeof(QorTask::QorCoArgs::SPtr));
        if (!converter || converter->mOperandCount != 1 || !handleSlot ||
            !isOfType(stack.at(n + 1).mTypeInfo, converter->mOwner))
            return 0;
    } else if (!calleeVoid) {
        resultType = findType(loadLE32(ins + 20));
        if (!resultType || resultType != findType(callee->mSignature[0].mTypeHash)) return 0;
        resultSlot = temporary(offset, resultType->getSize());
        if (!resultSlot) return 0;
    }

    QorTSharedPointer<Scope::QorSharedVarList> list(new Scope::QorSharedVarList());
    list->mVariables.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const QorOVKVariable& argument = stack.at(n - 1 - i);
        const Scope::QorVariableDecl* decl =
            i < callee->mVariableOrder.size() ? callee->mVariableOrder[i] : nullptr;
        if (decl && decl->isReference()) {
            list->mVariables[i] = new QorOVKSharedVariable(argument);
        } else {
            QorOVKSharedVariable::SPtr copy(new QorOVKSharedVariable(argument.mTypeInfo, argument.mCount));
            const void* source = argument.getAddress();
            if (copy->mData && source) copy->mTypeInfo->copyValue(copy->mData, source);
            list->mVariables[i] = copy;
        }
    }
    // A borrowing argument may designate an owned temporary: it stays alive.
    for (uint32_t i = 0; i <= n; ++i) mLocal.popKeep();

    if (async) {
        uint64_t priority = 0;
        converter->mOperator(stack, &priority);
        if (!stack.isEmpty()) stack.pop();
        QorTSharedPointer<QorCoArgscoProcFunc> record =
            QorCoArgscoProcFunc::make(object, callee, getMemberVarListOf(object, mArgs), list);
        mTask.startCoroutine(&QorTaskScript::coProcFunc, record.get(), static_cast<uint32_t>(priority),
                             false);
        new (handleSlot) QorTask::QorCoArgs::SPtr(record.get());
        stack.push({&getOVKTaskCoArgsSPtrTypeInfo(), 1, 0, handleSlot, 0});
        return 1;
    }

    mLocal.pCallee = object;
    mLocal.pCalleeFunc = callee.get();
    mLocal.pCallArgList = list;
    if (resultSlot) {
        // Made live before the call, so the caller pushes a real value even
        // when the callee returns none.
        std::memset(resultSlot, 0, resultType->getSize());
        resultType->constructValues(resultSlot, 1);
    }
    mLocal.callRetValue = {resultType, 1, 0, resultSlot, 0};
    if (mArgs.isEnd()) {
        // The post-process run calls nothing.
        mLocal.callRetValue.destructValues();
        mLocal.callRetValue = {nullptr, 0, 0, nullptr, 1};
        mLocal.pCallArgList.reset();
        return 2;
    }
    mFrame.mState = kStateCalled;
    QorTSharedPointer<QorCoArgscoProcFunc> record = QorCoArgscoProcFunc::make(
        object, callee, getMemberVarListOf(object, mArgs), list, &mLocal.callRetValue);
    mLocal.pCallCoArgs = record;
    mContext.pushStack(QorTask::toCoFunc(&QorTaskScript::coProcFunc), record.get());
    return 2;
}

bool Interpreter::callNative(const uint8_t* ins) {
    const QorOVKNativeEntry* entry =
        QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Function);
    QorOVKVariableStack& stack = mLocal.ovkStack;
    const uint32_t n = ins[28];
    const bool isStatic = ins[29] != 0;
    const bool pointerResult = ins[30] != 0;
    if (!entry || n + 1 != entry->mParams.size() || isStatic != (entry->mStatic != 0)) return false;
    if (stack.getDepth() < n + (isStatic ? 0u : 1u)) return false;
    for (uint32_t i = 0; i < n; ++i) {
        const QorOVKVariable& argument = stack.at(n - 1 - i);
        if (!argument.getAddress() ||
            !isOfType(argument.mTypeInfo, findOVKTypeInfo(entry->mParams[i + 1].mTypeHash)))
            return false;
    }
    void* object = nullptr;
    if (!isStatic) {
        const QorOVKVariable* self = &stack.at(n);
        const uint32_t member = loadLE32(ins + 16);
        if (member != kOVKNoMember) self = memberOf(objectOf(*self), member);
        if (!self || !isOfType(self->mTypeInfo, entry->mOwner)) return false;
        object = self->getAddress();
        if (!object) return false;
    }
    QorOVKTypeInfo* resultType = findType(loadLE32(ins + 20));
    const uint32_t offset = loadLE32(ins + 24);
    uint8_t* result = nullptr;
    const bool isVoid = !pointerResult && resultType == &voidType();
    if (pointerResult) {
        if (!entry->mParams[0].mPointer || !isPointerResultOf(*entry, resultType)) return false;
        result = temporary(offset, sizeof(void*));
        if (!result) return false;
        std::memset(result, 0, sizeof(void*));
    } else if (isVoid) {
        result = temporary(offset, 0);
    } else {
        if (!resultType || entry->mParams[0].mPointer ||
            resultType != findOVKTypeInfo(entry->mParams[0].mTypeHash))
            return false;
        result = temporary(offset, resultType->getSize());
        if (!result) return false;
        std::memset(result, 0, resultType->getSize());
    }
    QorOVKVariable* arguments = n ? &stack.at(n - 1) : nullptr;
    entry->mFunction(object, result, arguments);
    for (uint32_t i = 0; i < n + (isStatic ? 0u : 1u); ++i) mLocal.popKeep();
    if (pointerResult) {
        void* pointer = nullptr;
        std::memcpy(&pointer, result, sizeof pointer);
        stack.push({resultType, 1, 0, pointer, 1});
    } else if (!isVoid) {
        stack.push({resultType, 1, 0, result, 0});
    }
    return true;
}

bool Interpreter::index() {
    QorOVKVariableStack& stack = mLocal.ovkStack;
    if (stack.getDepth() < 2) return false;
    const QorOVKVariable& top = stack.at(0);
    const void* address = top.getAddress();
    if (!address || top.mTypeInfo->getSize() < sizeof(uint32_t)) return false;
    uint32_t i = 0;
    std::memcpy(&i, address, sizeof i);
    QorOVKVariable& array = stack.at(1);
    if (i >= array.mCount) return false;
    array.mIndex = i;
    stack.pop();
    return true;
}

bool Interpreter::doReturn() {
    QorOVKVariableStack& stack = mLocal.ovkStack;
    if (!stack.isEmpty()) {
        const QorOVKVariable& top = stack.at(0);
        const auto* data = static_cast<const uint8_t*>(top.mData);
        const uint8_t* work = mLocal.pOVKStackBuffer ? mLocal.pOVKStackBuffer->getData() : nullptr;
        // A reference into this activation's own storage or code would
        // outlive it: such a result is returned as a value.
        const bool intoFrame = data && ((work && data >= work && data < work + mLocal.workSize) ||
                                        (data >= mCode && data < mCode + mCodeSize));
        if (!mFunction.mSignature.empty() && mFunction.mSignature[0].mReference && !intoFrame) {
            mArgs.retValue = top;
            mArgs.retValue.mReference = 1;
        } else if (void* destination = mArgs.retValue.getAddress()) {
            const void* source = top.getAddress();
            if (source && isOfType(top.mTypeInfo, mArgs.retValue.mTypeInfo) &&
                top.mTypeInfo->getSize() >= mArgs.retValue.mTypeInfo->getSize()) {
                // A script caller's slot is live already; a starter's holds no value yet.
                if (mArgs.retValue.mReference) mArgs.retValue.mTypeInfo->constructValues(destination, 1);
                mArgs.retValue.mTypeInfo->copyValue(destination, source);
            }
        }
    }
    if (!mContext.hasFrames() || &mContext.mStackList.back() != &mFrame) return halt();
    // Destroys this frame (running the post-process block); the body's own
    // references keep the records alive until it returns.
    mContext.popStack();
    return true;
}

bool Interpreter::newObject(const uint8_t* ins) {
    QorOVKTypeInfo* objectType = findType(loadLE32(ins + 8));
    QorOVKTypeInfo* resultType = findType(loadLE32(ins + 12));
    if (!objectType || !resultType || resultType->getSize() != sizeof(void*)) return false;
    const QorOVKTypeInfo* pointee = pointeeOf(resultType);
    if (!pointee || !isOfType(objectType, pointee)) return false;
    uint8_t* slot = temporary(loadLE32(ins + 16), sizeof(void*));
    if (!slot) return false;
    void* object = objectType->newValue();
    if (!object) return false;
    QorTSharedPointer<QorTaskScript> creating;
    if (isScriptClass(objectType)) {
        creating = static_cast<QorTaskScript*>(object);
        creating->setClass(mTask.getClassTable(), static_cast<Scope::QorClass*>(objectType));
    }
    std::memset(slot, 0, sizeof(void*));
    resultType->constructValues(slot, 1);
    // Every shared pointer is one object pointer: the new object's address
    // stands in for a pointer to copy from.
    resultType->copyValue(slot, &object);
    mLocal.ovkStack.push({resultType, 1, 0, slot, 0});
    return true;
}

bool Interpreter::run() {
    QorOVKVariableStack& stack = mLocal.ovkStack;
    for (uint32_t step = 0;; ++step) {
        const uint64_t at = static_cast<uint64_t>(mLocal.pCode - mCode);
        if (step >= kMaxInstructionsPerEntry || at >= mCodeSize) return halt();
        const uint8_t* ins = mLocal.pCode;
        const uint32_t length = getOVKInstructionLength(ins, mCodeSize - at);
        if (length == 0) return halt();
        const uint8_t code = ins[0];
        if (code != OVKInsReturn && code != OVKInsEnd) mLocal.pCode += length;
        bool ok = true;
        switch (code) {
        case OVKInsPushConst:
            ok = pushConst(ins);
            break;
        case OVKInsPushString:
            stack.push(
                {&OVKSInt8::getOVKStaticTypeInfo(), loadLE32(ins + 8), 0, const_cast<uint8_t*>(ins + 16), 1});
            break;
        case OVKInsPushThis: {
            QorOVKTypeInfo* type = (mArgs.pThis ? mArgs.pThis->getScriptClass() : nullptr);
            if (!type) type = &QorTaskScript::getOVKStaticTypeInfo();
            stack.push({type, 1, 0, mArgs.pThis, 1});
            break;
        }
        case OVKInsInitStatic:
            ok = initStatic(ins);
            break;
        case OVKInsPushMember:
            ok = pushMember(ins);
            break;
        case OVKInsPushStatic:
            ok = pushStatic(ins);
            break;
        case OVKInsPushField:
            ok = pushField(ins);
            break;
        case OVKInsPushColumn:
            ok = pushColumn(ins);
            break;
        case OVKInsDeref:
            ok = deref(ins);
            break;
        case OVKInsDeclareLocal:
            ok = declareLocal(ins);
            break;
        case OVKInsBindLocal:
            if (stack.isEmpty()) {
                ok = false;
            } else {
                QorOVKVariable entry = stack.at(0);
                entry.mReference = 1;
                mLocal.ovkLocalStack.push(entry);
            }
            break;
        case OVKInsPopLocals: {
            const uint32_t count = loadLE32(ins + 8);
            if (count > mLocal.ovkLocalStack.getDepth()) {
                ok = false;
                break;
            }
            for (uint32_t i = 0; i < count; ++i) mLocal.ovkLocalStack.pop();
            break;
        }
        case OVKInsPushLocal: {
            const uint32_t i = loadLE32(ins + 8);
            const uint32_t depth = mLocal.ovkLocalStack.getDepth();
            if (i >= depth) {
                ok = false;
                break;
            }
            QorOVKVariable entry = mLocal.ovkLocalStack.at(depth - 1 - i);
            entry.mReference = 1;
            stack.push(entry);
            break;
        }
        case OVKInsOperator:
            ok = callOperator(ins);
            break;
        case OVKInsClearStack:
            mLocal.clearStack();
            break;
        case OVKInsCall: {
            const int outcome = call(ins);
            if (outcome == 0) return halt();
            if (outcome == 2) return true;
            break;
        }
        case OVKInsCallNative:
            ok = callNative(ins);
            break;
        case OVKInsIndex:
            ok = index();
            break;
        case OVKInsReturn:
            // The frame is already detached in the post-process run: a return
            // there ends the run and pops nothing.
            if (mPostProcess) return halt();
            return doReturn();
        case OVKInsNew:
            ok = newObject(ins);
            break;
        case OVKInsSleep:
            if (!mArgs.isEnd()) {
                mContext.sleep(0);
                mFrame.mState = kStateSlept;
            }
            return false;
        case OVKInsJump:
            mLocal.pCode = mCode + std::min<uint64_t>(loadLE32(ins + 8), mCodeSize);
            break;
        case OVKInsJumpIfFalse: {
            if (stack.isEmpty()) {
                ok = false;
                break;
            }
            const auto* value = static_cast<const uint8_t*>(stack.at(0).getAddress());
            if (!value || *value == 0)
                mLocal.pCode = mCode + std::min<uint64_t>(loadLE32(ins + 8), mCodeSize);
            mLocal.clearStack();
            break;
        }
        case OVKInsJumpIfEqual: {
            if (stack.isEmpty()) {
                ok = false;
                break;
            }
            const QorOVKVariable& top = stack.at(0);
            const void* value = top.getAddress();
            if (!value || top.mTypeInfo->getSize() < sizeof(uint32_t)) {
                ok = false;
                break;
            }
            uint32_t tested = 0;
            std::memcpy(&tested, value, sizeof tested);
            if (tested == loadLE32(ins + 8)) {
                mLocal.pCode = mCode + std::min<uint64_t>(loadLE32(ins + 12), mCodeSize);
                mLocal.clearStack();
            }
            break;
        }
        case OVKInsEnd:
            // Only the post-process block ends this way; elsewhere it would
            // run itself again for ever.
            if (!mPostProcess) return halt();
            return true;
        default:
            return halt();
        }
        if (!ok) return halt();
    }
}

} // namespace

bool QorTaskScript::coProcFunc(QorContext& coContext, Stack& coStack) {
    QorTSharedPointer<QorCoArgscoProcFunc> argsRef(static_cast<QorCoArgscoProcFunc*>(coStack.mArgs.get()));
    if (!argsRef) return false;
    QorCoArgscoProcFunc& args = *argsRef;
    const int32_t state = coStack.mState;
    if (state == 0) {
        if (!args.pFunction) {
            if (!args.isEnd()) {
                coContext.sleep(0);
                coStack.mState = kStateHalted;
            }
            return false;
        }
        Scope::QorFunction& function = *args.pFunction;
        QorTSharedPointer<QorProcFuncLocal> local(new QorProcFuncLocal());
        coStack.mLocal = local.get();
        local->pCode = function.mCode.data();
        local->temporarySize = function.mTemporarySize;
        local->variableSize = function.mVariableSize;
        local->workSize = static_cast<uint64_t>(function.mTemporarySize) + function.mVariableSize;
        Interpreter interpreter(*this, coContext, coStack, args, *local, false);
        if (local->workSize > kMaxWorkBytes) return interpreter.halt();
        local->pOVKStackBuffer = new QorSharedBufferNoneAtomic(static_cast<uint32_t>(local->workSize));
        local->pOVKStack = local->pOVKStackBuffer->getData();
        if (local->pOVKStack) std::memset(local->pOVKStack, 0, local->workSize);
        local->pOVKLocalArea = local->pOVKStack ? local->pOVKStack + function.mTemporarySize : nullptr;
        // Parameter i is local variable i; a missing argument is an entry
        // without a value.
        for (uint32_t i = 0; i < function.getParamCount(); ++i) {
            QorOVKVariable entry{nullptr, 0, 0, nullptr, 1};
            if (args.pArgList && i < args.pArgList->mVariables.size() && args.pArgList->mVariables[i])
                entry = *args.pArgList->mVariables[i];
            entry.mReference = 1;
            local->ovkLocalStack.push(entry);
        }
        return interpreter.run();
    }
    QorTSharedPointer<QorProcFuncLocal> local(static_cast<QorProcFuncLocal*>(coStack.mLocal.get()));
    if (!local || !args.pFunction) return state == -1;
    Interpreter interpreter(*this, coContext, coStack, args, *local, state == -1);
    switch (state) {
    case kStateCalled: {
        local->pCallArgList.reset();
        QorTSharedPointer<QorCoArgscoProcFunc> record = std::move(local->pCallCoArgs);
        if (record && local->callRetValue.mData) {
            const QorOVKVariable& result = record->retValue;
            // A callee that returned a reference leaves the prepared slot unused.
            if (result.mData != local->callRetValue.mData || result.mReference)
                local->callRetValue.destructValues();
            local->ovkStack.push(result);
        }
        local->callRetValue = {nullptr, 0, 0, nullptr, 1};
        return interpreter.run();
    }
    case kStateSlept:
        return interpreter.run();
    case kStateHalted:
        return interpreter.halt();
    case -1: {
        bool result = true;
        if (args.pFunction->mPostProcessEntry != 0) {
            local->pCode =
                args.pFunction->mCode.data() +
                std::min<uint64_t>(args.pFunction->mPostProcessEntry, args.pFunction->mCode.size());
            result = interpreter.run();
        }
        // The record lives on as a handle (its isEnd); a handle kept in one
        // of the object's members would otherwise hold the members for ever.
        args.pArgList.reset();
        args.pMemberVarList.reset();
        return result;
    }
    default:
        return false;
    }
}
