// The connection task's event dispatch: each queued event goes to the
// coroutine of its name, one event at a time, a frame at least apart.

#include "engine/core/QorNameHash.h"
#include "engine/network/QorKRVEditorConnectTask.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/network/QorNetworkSockBase.h"
#include "engine/network/QorTcpEventReceiverTask.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/script/QorClassTable.h"

namespace {

using ConnectionTask = QorKRVEditorConnectTask::ConnectionTask;

enum class Handling : uint8_t { None, Reply };

struct EventHandling {
    const char* mName;
    Handling mHandling;
    ConnectionTask::ReplyBuilder mBuilder;
};

const EventHandling kEventHandlings[] = {
    {"OvkCreateTaskScript", Handling::Reply, &ConnectionTask::replyCreateTaskScript},
    {"TcpConnectionRequest", Handling::Reply, &ConnectionTask::replyTcpConnectionRequest},
};

const EventHandling* findHandling(const QorString& eventName) {
    const uint32_t hash = eventName.getHash();
    for (const EventHandling& entry : kEventHandlings)
        if (calcNameHash(entry.mName) == hash) return &entry;
    return nullptr;
}

} // namespace

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coHandleEvent) {
    struct QorCoLocalImpl : QorCoLocal {
        const EventHandling* handling = nullptr;
    };
    CO_BEGIN(coHandleEvent);
    while (!mEventQueue.empty()) {
        coLocal.handling = findHandling(mEventQueue.front().mEventName);
        if (coLocal.handling && coLocal.handling->mHandling == Handling::Reply)
            CO_CALL(coReplyEvent, {.builder = coLocal.handling->mBuilder});
        // The record goes with its event.
        mEventQueue.pop_front();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReplyEvent) {
    struct QorCoLocalImpl : QorCoLocal {
        QorNetworkHttpRequest::SPtr request;
    };
    CO_BEGIN(coReplyEvent);
    if (mEventQueue.empty() || !coArgs.builder) CO_RETURN();
    {
        const QorKRVEditorEvent::QueuedEvent& event = mEventQueue.front();
        QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
        fields->addField(QorString("editorId"), mEditorId);
        fields->addField(QorString("eventId"), QorString(int64_t{event.mEventId}));
        if (!coArgs.builder(*fields, event.mRecord.get())) CO_RETURN();
        coLocal.request = makeFieldsPostRequest(makeEditorUrl("ReplyEvent"), fields);
    }
    coLocal.request->send();
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}

bool QorKRVEditorConnectTask::ConnectionTask::replyCreateTaskScript(QorNetworkHttpHeader& fields,
                                                                    QorKRVEditorEvent::EventParam* record) {
    auto* request = dynamic_cast<QorKRVEditorEvent::Ovk::CreateTaskScript*>(record);
    if (!request) return false;
    QorTSharedPointer<TaskScript> script(
        createTaskScript(getTaskScriptClassTable(calcNameHash("")), request->mClassName.getText()));
    if (!script) return false;
    QorString data;
    script->writeJSONIndented(data, QorString());
    const QorKRVEditorConnectTask* link = getInstance();
    fields.addField(QorString("contextId"), link ? link->mContextId : QorString());
    fields.addField(QorString("className"), request->mClassName);
    fields.addField(QorString("data"), data);
    return true;
}

bool QorKRVEditorConnectTask::ConnectionTask::replyTcpConnectionRequest(
    QorNetworkHttpHeader&, QorKRVEditorEvent::EventParam* record) {
    auto* request = dynamic_cast<QorKRVEditorEvent::TcpConnectionRequest*>(record);
    if (!request) return false;
    QorNetworkSockBase::SPtr socket(new QorNetworkSockBaseTCP());
    if (socket->connect(getEditorAddress().getText(), request->mPort)) {
        if (QorSApplication* app = QorSApplication::getInstance())
            app->addTask(new QorTcpEventReceiverTask(socket));
    }
    // Answered whether or not the channel opened.
    return true;
}
