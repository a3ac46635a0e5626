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

// What an event name calls: a reply with a builder, or a coroutine that
// takes the event's record.
enum class Handling : uint8_t {
    Reply,
    CustomData,
    DataChange,
    ArrayInsert,
    ArrayErase,
    MapInsert,
    MapErase,
    Export,
    ItemSelect,
    ButtonClick,
    TicketList
};

struct EventHandling {
    const char* mName;
    Handling mHandling;
    ConnectionTask::ReplyBuilder mBuilder;
};

const EventHandling kEventHandlings[] = {
    {"OvkCreateTaskScript", Handling::Reply, &ConnectionTask::replyCreateTaskScript},
    {"OvkSendCedData", Handling::CustomData, nullptr},
    {"OvkInspectorValueChange", Handling::DataChange, nullptr},
    {"OvkInspectorInsertArrayElement", Handling::ArrayInsert, nullptr},
    {"OvkInspectorEraseArrayElement", Handling::ArrayErase, nullptr},
    {"OvkInspectorInsertMapElement", Handling::MapInsert, nullptr},
    {"OvkInspectorEraseMapElement", Handling::MapErase, nullptr},
    {"TcpConnectionRequest", Handling::Reply, &ConnectionTask::replyTcpConnectionRequest},
    {"OvkExport", Handling::Export, nullptr},
    {"OvkInspectorItemSelect", Handling::ItemSelect, nullptr},
    {"OvkInspectorButtonClick", Handling::ButtonClick, nullptr},
    {"BtsGetTicketList", Handling::TicketList, nullptr},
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
        Record record = nullptr;
    };
    CO_BEGIN(coHandleEvent);
    while (!mEventQueue.empty()) {
        coLocal.handling = findHandling(mEventQueue.front().mEventName);
        coLocal.record = mEventQueue.front().mRecord.get();
        if (!coLocal.handling) {
            // Not an event of this game: dropped.
        } else if (coLocal.handling->mHandling == Handling::Reply) {
            CO_CALL(coReplyEvent, {.builder = coLocal.handling->mBuilder});
        } else if (coLocal.handling->mHandling == Handling::CustomData) {
            CO_CALL(coReceiveCustomData, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::DataChange) {
            CO_CALL(coReceiveOvkDataChange, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::ArrayInsert) {
            CO_CALL(coReceiveOvkArrayInsertElement, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::ArrayErase) {
            CO_CALL(coReceiveOvkArrayEraseElement, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::MapInsert) {
            CO_CALL(coReceiveOvkMapInsertElement, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::MapErase) {
            CO_CALL(coReceiveOvkMapEraseElement, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::Export) {
            CO_CALL(coReceiveOvkExport, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::ItemSelect) {
            CO_CALL(coReceiveOvkItemSelect, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::ButtonClick) {
            CO_CALL(coReceiveOvkButtonClick, {coLocal.record});
        } else if (coLocal.handling->mHandling == Handling::TicketList) {
            CO_CALL(coReceiveBtsTicketList, {coLocal.record});
        }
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
