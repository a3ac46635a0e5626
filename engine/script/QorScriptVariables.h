#pragma once
// The static variables of script classes and the variable lists of script
// instances and calls.

#include "engine/core/QorString.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <vector>

class QorResTaskScriptScope::QorStaticVariable : public QorOVKSharedVariable {
public:
    using SPtr = QorTSharedPointer<QorStaticVariable>;

    // Owned storage of `count` elements of the type.
    QorStaticVariable(QorOVKTypeInfo* type, uint32_t count, const QorString& className, const QorString& name,
                      uint32_t buildValue = 0, uint8_t buildByte0 = 0, uint8_t buildByte1 = 0);
    ~QorStaticVariable() override;

    // "<class>::<name>"; its hash keys the variable in the class table.
    QorString getQualifiedName() const;
    // "<name>OVKStaticInitializer"; its hash keys the initializer function.
    QorString getInitializerName() const;

    const QorString& getClassName() const { return mClassName; }
    const QorString& getVariableName() const { return mVariableName; }

    QorString mClassName;
    QorString mVariableName;
    uint32_t mBuildValue;
    uint64_t mValue64 = 0;
    int32_t mValue32 = -1;
    QorOVKSharedVariable::SPtr mShared;
    uint8_t mBuildBytes[2];
    uint8_t mByte = 0;
};

class QorResTaskScriptScope::QorSharedVarList : public QorTSharedInstance<QorSharedVarList> {
public:
    using SPtr = QorTSharedPointer<QorSharedVarList>;

    QorSharedVarList() = default;
    ~QorSharedVarList() override;

    // By declaration index.
    std::vector<QorOVKSharedVariable::SPtr> mVariables;
    // The class revision the list was built for; -1 for none yet.
    int32_t mRevision = -1;
};
