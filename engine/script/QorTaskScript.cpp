#include "engine/script/QorTaskScript.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorScriptVariables.h"
#include "engine/script/QorTable.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"

#include <utility>

using Scope = QorResTaskScriptScope;

namespace {

// The binary form of a script instance is empty.
void writeNoBinary(const void*, QorSharedBufferBase&) {}
void readNoBinary(void*, const QorSharedBufferBase&, uint32_t&) {}

constexpr uint32_t kDefaultTableHash = 0xCDE723A5u; // the empty name's

// Nested instances attached inside one another; a class that holds itself
// by value would otherwise nest without end.
constexpr int kMaxNesting = 64;
int sNesting = 0;

} // namespace

class Scope::QorTaskScript::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTaskScript> {
public:
    QorOVKTypeInfoImpl()
        : QorTOVKTypeInfoImpl(&QorTask::getOVKStaticTypeInfo(), "QorResTaskScript::QorTaskScript") {}
    void registerOperators() override {
        mToTextFn = &writeTaskScriptJSON;
        mReadJSONFn = &readTaskScriptJSON;
        mWriteBinaryFn = &writeNoBinary;
        mReadBinaryFn = &readNoBinary;
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorResTaskScriptScope::QorTaskScript)

// "QorResTaskScript::QorTaskScript::SPtr", whose getOVKInstance gives the held object.
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskScriptSPtrTypeInfo, QorResTaskScriptScope::QorTaskScript,
                                        "QorResTaskScript::QorTaskScript::SPtr")

Scope::QorTaskScript::QorCoArgscoProcFunc::QorCoArgscoProcFunc() {
    retValue.mReference = 1;
}

Scope::QorTaskScript::QorCoArgscoProcFunc::~QorCoArgscoProcFunc() {
    pArgList.reset();
    pMemberVarList.reset();
    pFunction.reset();
}

QorTSharedPointer<Scope::QorTaskScript::QorCoArgscoProcFunc>
Scope::QorTaskScript::QorCoArgscoProcFunc::make(QorTaskScript* self, QorTSharedPointer<QorFunction> function,
                                                QorTSharedPointer<QorSharedVarList> memberVars,
                                                QorTSharedPointer<QorSharedVarList> args,
                                                const QorOVKVariable* result) {
    QorTSharedPointer<QorCoArgscoProcFunc> record(new QorCoArgscoProcFunc());
    record->pThis = self;
    record->pFunction = std::move(function);
    record->pMemberVarList = std::move(memberVars);
    record->pArgList = std::move(args);
    if (result) record->retValue = *result;
    return record;
}

Scope::QorTaskScript::QorValueObserver::~QorValueObserver() = default;

Scope::QorTaskScript::QorTaskScript() = default;

Scope::QorTaskScript::~QorTaskScript() {
    mValueObservers.clear();
    mSharedVarList.reset();
    mMemberVarsByName.clear();
    mMemberVarsByQualifiedName.clear();
    mScriptClass.reset();
}

Scope::QorTaskScript& Scope::QorTaskScript::operator=(const QorTaskScript& other) {
    if (this != &other) copyScriptState(other);
    return *this;
}

void Scope::QorTaskScript::copyScriptState(const QorTaskScript& other) {
    mScriptClass = other.mScriptClass;
    mMemberVarsByQualifiedName = other.mMemberVarsByQualifiedName;
    mMemberVarsByName = other.mMemberVarsByName;
    mSharedVarList = other.mSharedVarList;
    mClassTable = other.mClassTable;
    mValueObservers = other.mValueObservers;
}

QorOVKTypeInfo* Scope::QorTaskScript::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

void Scope::QorTaskScript::onEnd() {}

QorOVKTypeInfo* Scope::QorTaskScript::findType(uint32_t typeHash) const {
    if (QorOVKTypeInfo* type = findOVKTypeInfo(typeHash)) return type;
    if (!mClassTable) return nullptr;
    auto found = mClassTable->mTypes.find(typeHash);
    return found != mClassTable->mTypes.end() ? found->second.get() : nullptr;
}

QorOVKSharedVariable* Scope::QorTaskScript::findMemberVar(uint32_t nameHash) const {
    auto found = mMemberVarsByName.find(nameHash);
    return found != mMemberVarsByName.end() ? found->second.get() : nullptr;
}

void Scope::QorTaskScript::addValueObserver(QorValueObserver* observer) {
    if (observer) mValueObservers.emplace_back(observer);
}

void Scope::QorTaskScript::notifyValueChange(const QorValueChange& change) const {
    // A copy, so an observer may add or drop observers while it is told.
    const std::list<QorValueObserver::SPtr> observers = mValueObservers;
    for (const QorValueObserver::SPtr& observer : observers) observer->onValueChange(change);
}

void Scope::QorTaskScript::setClass(QorClassTable* table, QorClass* cls) {
    if (!cls) return;
    mClassTable = table;
    mScriptClass = cls;
    getSharedVarList();

    if (auto* tableClass = dynamic_cast<QorTable*>(cls)) {
        // The instance reaches its table's records through its table-base member.
        auto decl = cls->mMemberVariables.find(constNameHash("QorResTaskScript::QorTable::QorTableBase"));
        if (decl != cls->mMemberVariables.end() && decl->second.mIndex < mSharedVarList->mVariables.size()) {
            QorOVKSharedVariable* part = mSharedVarList->mVariables[decl->second.mIndex].get();
            if (part && part->mCount && part->mTypeInfo == &QorTable::QorTableBase::getOVKStaticTypeInfo()) {
                QorTable::SPtr source(tableClass);
                QorTable::cloneInto(static_cast<QorTable::QorTableBase*>(part->mData)->mTable, source);
            }
        }
    }

    if (mClassTable != getTaskScriptClassTable(kDefaultTableHash)) return;
    // Held here: the coroutines may replace the class while they run.
    const QorClass::SPtr held = mScriptClass;
    if (held->mConstructor) {
        startOwnFunction(held->mConstructor.get());
        update();
    }
    if (held->mMain) startOwnFunction(held->mMain.get());
}

void Scope::QorTaskScript::startOwnFunction(QorFunction* function) {
    QorTSharedPointer<QorCoArgscoProcFunc> record =
        QorCoArgscoProcFunc::make(this, function, getSharedVarList());
    startCoroutine(&QorTaskScript::coProcFunc, record.get(), 0, false);
}

QorTSharedPointer<Scope::QorSharedVarList> Scope::QorTaskScript::getSharedVarList() {
    QorClass* cls = mScriptClass.get();
    if (!cls) return mSharedVarList;
    const auto revision = static_cast<int32_t>(cls->mRevision);
    if (mSharedVarList && mSharedVarList->mRevision == revision) return mSharedVarList;

    QorSharedVarList::SPtr list(new QorSharedVarList());
    mSharedVarList = list;
    list->mVariables.resize(cls->mMemberVariables.size());
    const uint32_t instanceArray = constNameHash("QorOVKInstanceArray");
    const uint32_t instanceMap = constNameHash("QorOVKInstanceMap");
    for (const auto& [nameHash, decl] : cls->mMemberVariables) {
        const uint32_t qualified = calcNameHash(decl.mQualifiedName.getText());
        QorOVKSharedVariable::SPtr variable;
        auto known = mMemberVarsByQualifiedName.find(qualified);
        if (known != mMemberVarsByQualifiedName.end()) {
            variable = known->second;
        } else {
            QorOVKTypeInfo* type = findType(decl.mTypeHash);
            // A member of this object's own native kind stands for that base
            // of the object itself: it gets no variable.
            if (type && !getOVKTypeInfo()->isKindOf(type)) {
                variable = new QorOVKSharedVariable(type, decl.mCount);
                const uint32_t typeHash = type->getNameHash();
                for (uint32_t i = 0; i < variable->mCount; ++i) {
                    void* element = variable->getElementAddress(i);
                    if (typeHash == instanceArray)
                        static_cast<QorOVKInstanceArray*>(element)->setClassTable(mClassTable);
                    else if (typeHash == instanceMap)
                        static_cast<QorOVKInstanceMap*>(element)->setClassTable(mClassTable);
                }
                auto* nested = dynamic_cast<QorClass*>(type);
                if (nested && nested->isTaskScriptClass() && sNesting < kMaxNesting) {
                    ++sNesting;
                    for (uint32_t i = 0; i < variable->mCount; ++i)
                        static_cast<QorTaskScript*>(variable->getElementAddress(i))
                            ->setClass(mClassTable, nested);
                    --sNesting;
                }
            }
            mMemberVarsByQualifiedName[qualified] = variable;
        }
        mMemberVarsByName[nameHash] = variable;
        if (decl.mIndex < list->mVariables.size()) list->mVariables[decl.mIndex] = variable;
    }
    list->mRevision = revision;
    return list;
}

Scope::QorTaskScript* createTaskScript(Scope::QorClassTable* table, const char* name) {
    if (!table || !name) return nullptr;
    auto found = table->mTypes.find(calcNameHash(name));
    if (found == table->mTypes.end()) return nullptr;
    auto* cls = dynamic_cast<Scope::QorClass*>(found->second.get());
    if (!cls) return nullptr;
    auto* script = new Scope::QorTaskScript();
    script->setClass(table, cls);
    return script;
}

Scope::QorTaskScript* createDefaultTaskScript(const char* name) {
    return createTaskScript(getTaskScriptClassTable(kDefaultTableHash), name);
}

void Scope::QorTaskScript::startProcFunc(QorTSharedPointer<QorFunction>& function,
                                         QorTSharedPointer<QorSharedVarList>& memberVars,
                                         QorTSharedPointer<QorSharedVarList>& args,
                                         const QorOVKVariable& result) {
    QorTSharedPointer<QorCoArgscoProcFunc> record = QorCoArgscoProcFunc::make(
        nullptr, std::move(function), std::move(memberVars), std::move(args), &result);
    startCoroutine(&QorTaskScript::coProcFunc, record.get(), 0, false);
    update();
}
