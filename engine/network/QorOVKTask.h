#pragma once
// A developer's task that fetches compiled task scripts from the editor: once
// the editor link knows the editor PC, it makes sure the editor knows this
// process (its context id) and the game's native types, asks for a build and
// loads it into the default class table through the checked build loader.
// Nothing in the program creates it:
//
//   QorOVKTask::SPtr task(new QorOVKTask());
//   task->onFinished = [](const QorOVKTask::SPtr& t) { if (t->hasError) ...; };
//   QorSApplication::getInstance()->addTask(task.get());
//
// Natives reach the editor as indexes of the native table, never addresses;
// a build that fails the loader's checks loads nothing and sets hasError.

#include "engine/core/QorDateTime.h"
#include "engine/core/QorFunction.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorOVKTask : public QorTask {
public:
    using SPtr = QorTSharedPointer<QorOVKTask>;
    // Builds for another context are asked for again at most this often.
    static constexpr uint32_t kMaxBuildRequests = 100;

    QorOVKTask();
    ~QorOVKTask() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coRequestBuild, );
    CO_FUNC_PROTO(coIsExistContextId, QorString* reply = nullptr;);
    CO_FUNC_PROTO(coSendCPPTypeInfo, );

    // "http://<editor address>:25796/<api>".
    static void makeEditorURL(QorString& out, const char* api);
    // "Context <date text> <8 hex digits>", the digits one draw of a
    // generator seeded from the date's texts.
    static QorString makeContextId(const QorDateTime& now);

    uint32_t skipBuild = 0;
    QorString contextId;
    std::function<void(const SPtr&)> onFinished;
    uint8_t isFinished = 0;
    uint8_t hasError = 0;
    // Given to every request when 0 or more.
    float requestTimeout = -1.0f;
};
