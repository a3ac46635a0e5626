#pragma once
// The task-script resource and the task that carries a task script. Only the
// task's place in the class chain is here so far: the script state it
// carries (script class, member variables, shared state) and the running of
// scripts come with the task-script language.

#include "engine/runtime/QorTask.h"

class QorResTaskScript {
public:
    class QorTaskScript : public QorTask {
    public:
        QorTaskScript();
        ~QorTaskScript() override;
        QorTaskScript(const QorTaskScript&) = delete;

        // Ending a scripted task does nothing of its own.
        void onEnd() override;

    protected:
        // Copies the script state of another scripted task; derived copy
        // assignments call it for their task-script part.
        void copyScriptState(const QorTaskScript& other);
    };
};
