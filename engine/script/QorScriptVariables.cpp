#include "engine/script/QorScriptVariables.h"

QorResTaskScriptScope::QorStaticVariable::QorStaticVariable(QorOVKTypeInfo* type, uint32_t count,
                                                            const QorString& className, const QorString& name,
                                                            uint32_t buildValue, uint8_t buildByte0,
                                                            uint8_t buildByte1)
    : QorOVKSharedVariable(type, count), mClassName(className), mVariableName(name),
      mBuildValue(buildValue), mBuildBytes{buildByte0, buildByte1} {}

QorResTaskScriptScope::QorStaticVariable::~QorStaticVariable() = default;

QorString QorResTaskScriptScope::QorStaticVariable::getQualifiedName() const {
    QorString name = mClassName;
    name += "::";
    name += mVariableName;
    return name;
}

QorString QorResTaskScriptScope::QorStaticVariable::getInitializerName() const {
    QorString name = mVariableName;
    name += "OVKStaticInitializer";
    return name;
}

QorResTaskScriptScope::QorSharedVarList::~QorSharedVarList() = default;
