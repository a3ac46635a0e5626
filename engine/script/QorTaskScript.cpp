#include "engine/script/QorTaskScript.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/script/QorFunction.h"
#include "engine/script/QorScriptVariables.h"

#include <utility>

class QorResTaskScriptScope::QorTaskScript::QorOVKTypeInfoImpl final
    : public QorTOVKTypeInfoImpl<QorTaskScript> {
public:
    QorOVKTypeInfoImpl()
        : QorTOVKTypeInfoImpl(&QorTask::getOVKStaticTypeInfo(), "QorResTaskScript::QorTaskScript") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorResTaskScriptScope::QorTaskScript)

QorResTaskScriptScope::QorTaskScript::QorCoArgscoProcFunc::QorCoArgscoProcFunc() {
    retValue.mReference = 1;
}

QorResTaskScriptScope::QorTaskScript::QorCoArgscoProcFunc::~QorCoArgscoProcFunc() {
    pArgList.reset();
    pMemberVarList.reset();
    pFunction.reset();
}

QorResTaskScriptScope::QorTaskScript::QorTaskScript() = default;
QorResTaskScriptScope::QorTaskScript::~QorTaskScript() = default;

QorResTaskScriptScope::QorTaskScript&
QorResTaskScriptScope::QorTaskScript::operator=(const QorTaskScript& other) {
    if (this != &other) copyScriptState(other);
    return *this;
}

void QorResTaskScriptScope::QorTaskScript::onEnd() {}

void QorResTaskScriptScope::QorTaskScript::copyScriptState(const QorTaskScript&) {}

void QorResTaskScriptScope::QorTaskScript::startProcFunc(QorTSharedPointer<QorFunction>& function,
                                                         QorTSharedPointer<QorSharedVarList>& memberVars,
                                                         QorTSharedPointer<QorSharedVarList>& args,
                                                         const QorOVKVariable& result) {
    QorTSharedPointer<QorCoArgscoProcFunc> record(new QorCoArgscoProcFunc());
    record->pFunction = std::move(function);
    record->pMemberVarList = std::move(memberVars);
    record->pArgList = std::move(args);
    record->retValue = result;
    startCoroutine(&QorTaskScript::coProcFunc, record.get(), 0, false);
    update();
}

// The interpreter's body; until it runs code, a call ends at once.
CO_FUNC(QorResTaskScriptScope::QorTaskScript, coProcFunc) {
    CO_BEGIN(coProcFunc);
    CO_END;
}
