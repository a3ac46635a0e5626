#pragma once
// Script classes as reflection type infos. A script class inherits by copying:
// its instance embeds one part per native base, and everything a script base
// declares (functions, member and static variables) is copied into it. The
// class table owns its classes by counted reference.

#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorFunction.h"
#include "engine/table/QorResTaskScriptScope.h"
#include "engine/script/QorScriptVariables.h"
#include "engine/script/QorVariableDecl.h"

#include <cstdint>
#include <list>
#include <map>

class QorXMLValue;

// Own members, functions and operators with lookups that fall back to the
// parent; counted by shared pointers.
class QorResTaskScriptScope::QorClassBase : public QorOVKTypeInfoImplBase,
                                            public QorTSharedInstance<QorClassBase> {
public:
    using SPtr = QorTSharedPointer<QorClassBase>;

    QorClassBase(QorOVKTypeInfo* parent, const char* name) : QorOVKTypeInfoImplBase(parent, name) {}
    ~QorClassBase() override;

    int32_t getKind() const { return mKind; }
    void setKind(int32_t kind) { mKind = kind; }

    // True for the classes whose instances are task scripts.
    virtual bool isTaskScriptClass() const { return false; }

protected:
    int32_t mKind = 2;
};

// The value operations of a class whose values are of type Value; defined
// and instantiated with the script classes.
template <class Value> class QorTClassValueOps : public QorResTaskScriptScope::QorClassBase {
public:
    using QorClassBase::QorClassBase;

    void registerOperators() override {}
    void* newValue() const override;
    void deleteValue(void* value) const override;
    void constructValues(void* data, uint32_t count) const override;
    // The memory stays.
    void destructValues(void* data, uint32_t count) const override;
    void copyValue(void* destination, const void* source) const override;
    uint32_t getSize() const override;
    uint32_t getAlignedSize() const override { return getSize(); }
};

class QorResTaskScriptScope::QorClass : public QorTClassValueOps<QorTaskScript> {
public:
    using SPtr = QorTSharedPointer<QorClass>;

    // A class whose parent type is the task's.
    explicit QorClass(const char* name);
    ~QorClass() override;
    // Both search the bases in order, not this class's own tables.
    const QorOVKMemberEntry* findMember(uint32_t nameHash, const QorOVKTypeInfo** owner) const override;
    const QorOVKFunctionEntry* findFunction(uint32_t functionHash,
                                            const QorOVKTypeInfo** owner) const override;
    bool isKindOf(const QorOVKTypeInfo* other) const override;
    // The instance itself for the task-script type, else the base part of the
    // target's type (or one inside a base part); null when none matches.
    void* castTo(void* object, const QorOVKTypeInfo* target) const override;
    void writeJSON(const void* object, QorString& out, const QorString& indent) const override;
    void readJSON(void* object, const QorJSONValue& json) const override;
    bool isTaskScriptClass() const override { return true; }

    // Class building, in the order the build reader calls it.

    // Takes in the base named by the build: a registered native type is added
    // as a base part; a script class among `scriptClasses` (those the same
    // module made before this one) is copied in (referenced classes, its bases,
    // functions, member and static variables). Other names are ignored. When
    // a base gives this class its "<name>::SPtr" type, the type is handed out
    // in `sptrType` for the caller to register. False, with the message in
    // `error`, when a member or static variable name is already taken; both
    // kinds are merged regardless.
    bool inheritBase(QorString& error, const QorString& baseName,
                     const std::map<uint32_t, QorClassBase::SPtr>& scriptClasses,
                     QorClassBase::SPtr& sptrType);
    // The same with the classes of the table as the script classes, and the
    // SPtr type registered in it.
    bool inheritBase(QorString& error, const QorString& baseName, QorClassTable& table);
    // A member variable for the base part, and the base at the end of the bases.
    void addBase(QorOVKTypeInfo* base);
    // Shares every function of the other class; an inherited name keeps the
    // slot index this class already gave it, a new one takes the next index.
    void inheritFunctions(const QorClass& from);
    // Copy the other class's declarations after this class's own; false at the
    // first name already present, the ones after it not copied.
    bool mergeMemberVariables(QorString& error, const QorClass& from);
    bool mergeStaticVariables(QorString& error, const QorClass& from);
    // The constructor is the function of the class's own name, main "main";
    // absent ones leave the fields as they are.
    void resolveEntryFunctions();
    // Becomes a copy of the other class and raises the revision.
    void assign(const QorClass& other);
    QorOVKFuncInfo* findFunctionInfo(uint32_t nameHash) const;

    // Stores a static variable in this class and the table and starts its
    // initializer, when the class has one, on a task of its own. True when
    // an initializer was started.
    bool addStaticVariable(QorClassTable& table, QorStaticVariable* variable);

    std::list<QorOVKTypeInfo*> mBases; // native and script bases, not counted
    uint32_t mRevision = 0;
    std::map<uint32_t, QorOVKFuncInfo::SPtr> mFunctionInfos;
    QorFunction::SPtr mConstructor;
    QorFunction::SPtr mMain;
    std::map<uint32_t, QorVariableDecl> mMemberVariables;
    std::map<uint32_t, QorStaticVariable::SPtr> mStaticVariables;
    std::map<uint32_t, QorClassBase::SPtr> mReferencedClasses;
    QorString mText;
    QorTSharedPointer<QorXMLValue> mInspectorLayout;
    uint8_t mReserved = 0;
    uint8_t mSPtrMade = 0;
    uint8_t mIsTask = 0;

private:
    // Step one of inheritBase for a native or script-base part.
    void addBasePart(QorOVKTypeInfo* base, QorClassBase::SPtr& sptrType);
    bool isBasePart(uint32_t typeHash) const;
};

// "<Class>::SPtr": a counted pointer to an instance of a script class.
class QorResTaskScriptScope::QorClassSPtr : public QorTClassValueOps<QorTSharedPointer<QorTaskScript>> {
public:
    QorClassSPtr(QorClass* cls, const char* name);
    ~QorClassSPtr() override;

    QorClass::SPtr mClass;
};
