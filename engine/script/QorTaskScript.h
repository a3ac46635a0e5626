#pragma once
// The task that carries a task script: the base of every game work. So far it
// holds its place in the class chain and runs script functions as coroutines;
// the script state it carries (class, member variables) comes with the
// script-carrying task.

#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"
#include "engine/script/QorResTaskScriptScope.h"

class QorResTaskScriptScope::QorTaskScript : public QorTask {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // The argument record of coProcFunc: one call of a script function.
    struct QorCoArgscoProcFunc : QorTask::QorCoArgs {
        QorCoArgscoProcFunc();
        // Releases the arguments, the member variables and the function, in that order.
        ~QorCoArgscoProcFunc() override;

        QorTaskScript* pThis = nullptr; // not counted
        QorTSharedPointer<QorFunction> pFunction;
        QorTSharedPointer<QorSharedVarList> pMemberVarList;
        QorTSharedPointer<QorSharedVarList> pArgList;
        QorOVKVariable retValue;
    };

    QorTaskScript();
    ~QorTaskScript() override;
    QorTaskScript(const QorTaskScript&) = delete;
    // Copies the script state only; the task part stays this task's own.
    QorTaskScript& operator=(const QorTaskScript& other);

    // Ending a scripted task does nothing of its own.
    void onEnd() override;

    // Starts one call of the function at the back of coroutine group 0 and runs
    // the task's update once, so the function has run up to its first
    // suspension on return. The three holders are moved from (left empty).
    void startProcFunc(QorTSharedPointer<QorFunction>& function,
                       QorTSharedPointer<QorSharedVarList>& memberVars,
                       QorTSharedPointer<QorSharedVarList>& args, const QorOVKVariable& result);

    // Runs the compiled code of a script function.
    bool coProcFunc(QorContext& coContext, Stack& coStack);

protected:
    // Copies the script state of another scripted task; derived copy
    // assignments call it for their task-script part.
    void copyScriptState(const QorTaskScript& other);
};
