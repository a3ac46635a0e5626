#include "engine/script/QorClass.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorTaskScript.h"

#include <new>
#include <stdexcept>

using Scope = QorResTaskScriptScope;

Scope::QorClassBase::~QorClassBase() = default;

Scope::QorClass::QorClass(const char* name) : QorTClassValueOps(&QorTask::getOVKStaticTypeInfo(), name) {}

Scope::QorClass::~QorClass() = default;

template <class Value> void* QorTClassValueOps<Value>::newValue() const {
    return new Value();
}

template <class Value> void QorTClassValueOps<Value>::deleteValue(void* value) const {
    delete static_cast<Value*>(value);
}

template <class Value> void QorTClassValueOps<Value>::constructValues(void* data, uint32_t count) const {
    auto* values = static_cast<Value*>(data);
    for (uint32_t i = 0; i < count; ++i) new (values + i) Value();
}

template <class Value> void QorTClassValueOps<Value>::destructValues(void* data, uint32_t count) const {
    auto* values = static_cast<Value*>(data);
    for (uint32_t i = 0; i < count; ++i) values[i].~Value();
}

template <class Value> void QorTClassValueOps<Value>::copyValue(void* destination, const void* source) const {
    *static_cast<Value*>(destination) = *static_cast<const Value*>(source);
}

template <class Value> uint32_t QorTClassValueOps<Value>::getSize() const {
    return sizeof(Value);
}

template class QorTClassValueOps<Scope::QorTaskScript>;
template class QorTClassValueOps<QorTSharedPointer<Scope::QorTaskScript>>;

const QorOVKMemberEntry* Scope::QorClass::findMember(uint32_t nameHash, const QorOVKTypeInfo** owner) const {
    for (const QorOVKTypeInfo* base : mBases)
        if (const QorOVKMemberEntry* entry = base->findMember(nameHash, owner)) return entry;
    if (owner) *owner = nullptr;
    return nullptr;
}

const QorOVKFunctionEntry* Scope::QorClass::findFunction(uint32_t functionHash,
                                                         const QorOVKTypeInfo** owner) const {
    for (const QorOVKTypeInfo* base : mBases)
        if (const QorOVKFunctionEntry* entry = base->findFunction(functionHash, owner)) return entry;
    if (owner) *owner = nullptr;
    return nullptr;
}

bool Scope::QorClass::isKindOf(const QorOVKTypeInfo* other) const {
    if (!other) return false;
    if (other->getNameHash() == getNameHash()) return true;
    for (const QorOVKTypeInfo* base : mBases)
        if (base->getNameHash() == other->getNameHash() || base->isKindOf(other)) return true;
    return false;
}

void* Scope::QorClass::castTo(void* object, const QorOVKTypeInfo* target) const {
    if (!object || !target) return nullptr;
    if (target->getNameHash() == QorTaskScript::getOVKStaticTypeInfo().getNameHash()) return object;
    const auto* script = static_cast<const QorTaskScript*>(object);
    const QorClass* cls = script->getScriptClass();
    if (!cls) return nullptr;
    // Each base part lives in the instance's variable of the base's name.
    for (const QorOVKTypeInfo* base : cls->mBases) {
        const QorOVKSharedVariable* part = script->findMemberVar(base->getNameHash());
        if (!part) continue;
        void* data = part->mCount ? part->mData : nullptr;
        if (base->getNameHash() == target->getNameHash()) return data;
        if (void* cast = base->castTo(data, target)) return cast;
    }
    return nullptr;
}

void Scope::QorClass::writeJSON(const void* object, QorString& out, const QorString& indent) const {
    QorTaskScript::getOVKStaticTypeInfo().writeJSON(object, out, indent);
}

void Scope::QorClass::readJSON(void* object, const QorJSONValue& json) const {
    QorTaskScript::getOVKStaticTypeInfo().readJSON(object, json);
}

bool Scope::QorClass::inheritBase(QorString& error, const QorString& baseName,
                                  const std::map<uint32_t, QorClassBase::SPtr>& scriptClasses,
                                  QorClassBase::SPtr& sptrType) {
    const uint32_t hash = calcNameHash(baseName.getText());
    if (QorOVKTypeInfo* native = findOVKTypeInfo(hash)) {
        addBasePart(native, sptrType);
        return true;
    }
    auto found = scriptClasses.find(hash);
    if (found == scriptClasses.end()) return true;
    // Held by the map, so it stays alive while it is copied from.
    const auto* script = dynamic_cast<const QorClass*>(found->second.get());
    if (!script) return true;
    for (const auto& [key, cls] : script->mReferencedClasses) mReferencedClasses[key] = cls;
    for (QorOVKTypeInfo* base : script->mBases) addBasePart(base, sptrType);
    inheritFunctions(*script);
    const bool members = mergeMemberVariables(error, *script);
    QorString staticError;
    const bool statics = mergeStaticVariables(staticError, *script);
    if (members && !statics) error = staticError;
    return members && statics;
}

bool Scope::QorClass::inheritBase(QorString& error, const QorString& baseName, QorClassTable& table) {
    QorClassBase::SPtr sptr;
    const bool merged = inheritBase(error, baseName, table.mTypes, sptr);
    if (sptr) table.mTypes[sptr->getNameHash()] = sptr;
    return merged;
}

void Scope::QorClass::addBasePart(QorOVKTypeInfo* base, QorClassBase::SPtr& sptrType) {
    addBase(base);
    if (base->isKindOf(&QorTask::getOVKStaticTypeInfo())) mIsTask = 1;
    if (mSPtrMade) return;
    QorString baseSPtr = base->getName();
    baseSPtr += "::SPtr";
    if (!findOVKTypeInfo(calcNameHash(baseSPtr.getText()))) return;
    QorString name = getName();
    name += "::SPtr";
    sptrType = new QorClassSPtr(this, name.getText());
    mSPtrMade = 1;
}

void Scope::QorClass::addBase(QorOVKTypeInfo* base) {
    QorVariableDecl decl;
    decl.mTypeHash = base->getNameHash();
    decl.mOwner = getName();
    decl.mQualifiedName = base->getName();
    decl.mName = base->getName();
    decl.mIndex = static_cast<uint32_t>(mMemberVariables.size());
    decl.mValue1 = 0;
    mMemberVariables[base->getNameHash()] = decl;
    if (mBases.size() >= mBases.max_size()) throw std::length_error("list too long");
    mBases.push_back(base);
}

void Scope::QorClass::inheritFunctions(const QorClass& from) {
    for (const auto& [hash, info] : from.mFunctionInfos) {
        auto existing = mFunctionInfos.find(hash);
        const int32_t index = existing != mFunctionInfos.end() ? existing->second->mIndex
                                                               : static_cast<int32_t>(mFunctionInfos.size());
        mFunctionInfos[hash] = new QorOVKFuncInfo(info->mFunction.get(), index);
    }
}

bool Scope::QorClass::isBasePart(uint32_t typeHash) const {
    for (const QorOVKTypeInfo* base : mBases)
        if (base->getNameHash() == typeHash) return true;
    return false;
}

bool Scope::QorClass::mergeMemberVariables(QorString& error, const QorClass& from) {
    const auto offset = static_cast<uint32_t>(mMemberVariables.size());
    for (const auto& [hash, decl] : from.mMemberVariables) {
        auto existing = mMemberVariables.find(hash);
        if (existing != mMemberVariables.end()) {
            // The base parts of a script base were added to this class just
            // before; its own declarations of them are the same parts.
            if (existing->second.mTypeHash == decl.mTypeHash && hash == decl.mTypeHash && isBasePart(hash))
                continue;
            error.format("Member variable is duplicated. '%s'", existing->second.mName.getText());
            return false;
        }
        QorVariableDecl copy = decl;
        copy.mIndex += offset;
        mMemberVariables.emplace(hash, copy);
    }
    return true;
}

bool Scope::QorClass::mergeStaticVariables(QorString& error, const QorClass& from) {
    for (const auto& [hash, variable] : from.mStaticVariables) {
        if (mStaticVariables.count(hash)) {
            error.format("Member variable is duplicated. '%s'", variable->getVariableName().getText());
            return false;
        }
        mStaticVariables.emplace(hash, variable);
    }
    return true;
}

void Scope::QorClass::resolveEntryFunctions() {
    if (QorOVKFuncInfo* info = findFunctionInfo(getNameHash())) mConstructor = info->mFunction;
    if (QorOVKFuncInfo* info = findFunctionInfo(constNameHash("main"))) mMain = info->mFunction;
}

void Scope::QorClass::assign(const QorClass& other) {
    if (this == &other) return;
    mKind = other.mKind;
    mBases = other.mBases;
    mFunctionInfos = other.mFunctionInfos;
    mConstructor = other.mConstructor;
    mMain = other.mMain;
    mMemberVariables = other.mMemberVariables;
    mStaticVariables = other.mStaticVariables;
    mReferencedClasses = other.mReferencedClasses;
    mText = other.mText;
    mInspectorLayout = other.mInspectorLayout;
    mReserved = other.mReserved;
    mSPtrMade = other.mSPtrMade;
    mIsTask = other.mIsTask;
    ++mRevision;
}

Scope::QorOVKFuncInfo* Scope::QorClass::findFunctionInfo(uint32_t nameHash) const {
    auto found = mFunctionInfos.find(nameHash);
    return found != mFunctionInfos.end() ? found->second.get() : nullptr;
}

bool Scope::QorClass::addStaticVariable(QorClassTable& table, QorStaticVariable* variable) {
    QorStaticVariable::SPtr held(variable);
    mStaticVariables[calcNameHash(variable->getVariableName().getText())] = held;
    table.mStaticVariables[calcNameHash(variable->getQualifiedName().getText())] = held;
    QorOVKFuncInfo* info = findFunctionInfo(calcNameHash(variable->getInitializerName().getText()));
    if (!info) return false;
    // The initializer runs up to its first suspension; its task goes with it.
    QorTSharedPointer<QorTaskScript> task(new QorTaskScript());
    task->setClass(&table, this);
    QorFunction::SPtr function = info->mFunction;
    QorTSharedPointer<QorSharedVarList> noMembers;
    QorTSharedPointer<QorSharedVarList> noArgs;
    task->startProcFunc(function, noMembers, noArgs, QorOVKVariable{});
    return true;
}

Scope::QorClassSPtr::QorClassSPtr(QorClass* cls, const char* name)
    : QorTClassValueOps(nullptr, name), mClass(cls) {
    registerFunction("getOVKInstance", "void*", "", false, &getOVKSharedPointerInstance<QorTaskScript>);
}

Scope::QorClassSPtr::~QorClassSPtr() = default;
