// What the editor does to the task scripts it placed in the game: inspector
// edits, placing scripts from custom data, exports, value updates, and the
// bug tracker's ticket lists and queries.
//
// Scripts are only ever instances of classes already loaded in the class
// tables: the editor's JSON selects a class and fills its members, nothing
// more. An event for a path nothing was placed under does nothing.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/network/QorKRVEditorConnectTask.h"
#include "engine/network/QorNetworkHttpRequest.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/script/QorClassTable.h"

namespace {

using Link = QorKRVEditorConnectTask;
using TaskScript = Link::TaskScript;
using Handler = Link::QorConnectHandler;
namespace Inspector = QorKRVEditorEvent::Ovk::Inspector;

// The script an edit event is for, held for the step; null when the path
// names none.
QorTSharedPointer<TaskScript> placedScript(const QorString& path) {
    const Link* link = Link::getInstance();
    return QorTSharedPointer<TaskScript>(link ? link->findTaskScript(path) : nullptr);
}

Handler* currentHandler() {
    const Link* link = Link::getInstance();
    return link ? link->mHandler.get() : nullptr;
}

QorNetworkHttpHeader::SPtr editorFields(const QorString& editorId) {
    QorNetworkHttpHeader::SPtr fields(new QorNetworkHttpHeader());
    fields->addField(QorString("editorId"), editorId);
    return fields;
}

QorNetworkHttpRequest::SPtr postToEditor(const char* api, const QorNetworkHttpHeader::SPtr& fields) {
    QorNetworkHttpRequest::SPtr request = makeFieldsPostRequest(Link::makeEditorUrl(api), fields);
    request->send();
    return request;
}

struct RequestLocal : QorTask::QorCoLocal {
    QorNetworkHttpRequest::SPtr request;
};

} // namespace

Link::TaskScript* Link::findTaskScript(const QorString& path) const {
    auto found = mTaskScripts.find(path);
    return found == mTaskScripts.end() ? nullptr : found->second.get();
}

// ---------------------------------------------------------------------------
// Inspector edits. Each works in one step; the hook hears of every edit to a
// placed script, done or not.

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkDataChange) {
    CO_BEGIN(coReceiveOvkDataChange);
    if (auto* event = dynamic_cast<Inspector::ValueChange*>(coArgs.record)) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath)) {
            script->setMemberValueFromJSON(event->mMemberList, event->mValue);
            if (Handler* handler = currentHandler())
                handler->onValueChange(script.get(), event->mMemberList.getText());
        }
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkArrayInsertElement) {
    CO_BEGIN(coReceiveOvkArrayInsertElement);
    if (auto* event = dynamic_cast<Inspector::InsertArrayElement*>(coArgs.record)) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath)) {
            script->insertArrayElementFromText(event->mMemberList, event->mIndex, event->mValue,
                                               event->mClassName);
            if (Handler* handler = currentHandler())
                handler->onInsertArrayElement(script.get(), event->mMemberList.getText(), event->mIndex,
                                              event->mClassName.getText());
        }
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkArrayEraseElement) {
    CO_BEGIN(coReceiveOvkArrayEraseElement);
    if (auto* event = dynamic_cast<Inspector::EraseArrayElement*>(coArgs.record)) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath)) {
            script->eraseArrayElement(event->mMemberList, event->mIndex);
            if (Handler* handler = currentHandler())
                handler->onEraseArrayElement(script.get(), event->mMemberList.getText(), event->mIndex);
        }
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkMapInsertElement) {
    CO_BEGIN(coReceiveOvkMapInsertElement);
    if (auto* event = dynamic_cast<Inspector::InsertMapElement*>(coArgs.record)) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath)) {
            script->insertMapElementFromText(event->mMemberList, event->mIndex, event->mKey, event->mValue,
                                             event->mClassName);
            if (Handler* handler = currentHandler())
                handler->onInsertMapElement(script.get(), event->mMemberList.getText(),
                                            event->mIndex.getText(), event->mKey.getText(),
                                            event->mClassName.getText());
        }
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkMapEraseElement) {
    CO_BEGIN(coReceiveOvkMapEraseElement);
    if (auto* event = dynamic_cast<Inspector::EraseMapElement*>(coArgs.record)) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath)) {
            script->eraseMapElement(event->mMemberList, event->mIndex);
            if (Handler* handler = currentHandler())
                handler->onEraseMapElement(script.get(), event->mMemberList.getText(),
                                           event->mIndex.getText());
        }
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkItemSelect) {
    CO_BEGIN(coReceiveOvkItemSelect);
    auto* event = dynamic_cast<Inspector::ItemSelect*>(coArgs.record);
    Handler* handler = currentHandler();
    if (event && handler) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath))
            handler->onItemSelect(script.get(), event->mMemberList.getText(), event->mClassName.getText());
    }
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkButtonClick) {
    CO_BEGIN(coReceiveOvkButtonClick);
    auto* event = dynamic_cast<Inspector::ButtonClick*>(coArgs.record);
    Handler* handler = currentHandler();
    if (event && handler) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath))
            handler->onButtonClick(script.get(), event->mMemberList.getText(), event->mCommand.getText(),
                                   event->mModifierFlag);
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Custom data: a script of the class the data names, filled from the data,
// placed under the path and started. A script placed there before keeps
// running; only the link lets go of it.

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveCustomData) {
    struct QorCoLocalImpl : QorCoLocal {
        QorJSONDecoder::SPtr decoder;
    };
    CO_BEGIN(coReceiveCustomData);
    if (!dynamic_cast<QorKRVEditorEvent::Ovk::SendCedData*>(coArgs.record)) CO_RETURN();
    {
        const QorString& value = static_cast<QorKRVEditorEvent::Ovk::SendCedData*>(coArgs.record)->mValue;
        coLocal.decoder = new QorJSONDecoder();
        coLocal.decoder->decode(value.getText(), value.getByteLength(), true);
    }
    while (!coLocal.decoder->isIdle()) CO_SLEEP(0);
    {
        auto* event = static_cast<QorKRVEditorEvent::Ovk::SendCedData*>(coArgs.record);
        const QorJSONValue::SPtr& root = coLocal.decoder->getRoot();
        const QorString typeName = root ? root->getChild("TypeName")->getValue() : QorString();
        QorTSharedPointer<TaskScript> script(
            createTaskScript(getTaskScriptClassTable(calcNameHash("")), typeName.getText()));
        Link* link = Link::getInstance();
        if (!script || !link || !root) CO_RETURN();
        script->readJSON(*root);
        link->mTaskScripts[event->mPath] = script;
        script->updateTree();
        if (QorSApplication* app = QorSApplication::getInstance()) app->addTask(script.get());
    }
    CO_END;
}

// ---------------------------------------------------------------------------
// Export: the handler produces the data in its own coroutine and answers.

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveOvkExport) {
    CO_BEGIN(coReceiveOvkExport);
    auto* event = dynamic_cast<QorKRVEditorEvent::Ovk::Export*>(coArgs.record);
    Handler* handler = currentHandler();
    if (event && handler && !mEventQueue.empty()) {
        if (QorTSharedPointer<TaskScript> script = placedScript(event->mPath))
            handler->startExport(script.get(), event->mPlatform, mEventQueue.front().mEventId, mEditorId);
    }
    CO_END;
}

void QorKRVEditorConnectTask::QorConnectHandler::startExport(TaskScript* script, const QorString& platform,
                                                             uint32_t eventId, const QorString& editorId) {
    auto* args = new QorCoArgscoExport();
    args->taskScript = script;
    args->platform = platform;
    args->eventId = eventId;
    args->editorId = editorId;
    startCoroutine(&QorConnectHandler::coExport, args, 1);
}

CO_FUNC(QorKRVEditorConnectTask::QorConnectHandler, coExport) {
    using QorCoLocalImpl = RequestLocal;
    CO_BEGIN(coExport);
    CO_CALL(coExportFunc,
            {.taskScript = coArgs.taskScript, .platform = coArgs.platform, .data = {}, .ext = {}});
    {
        const QorCoArgscoExportFunc& result = CO_CALL_ARGS(coExportFunc);
        QorNetworkHttpHeader::SPtr fields = editorFields(coArgs.editorId);
        fields->addField(QorString("eventId"), QorString(int64_t{coArgs.eventId}));
        fields->addField(QorString("ext"), result.ext);
        if (result.data) {
            QorString encoded;
            encodeBase64(encoded, result.data->getData(), result.data->getSize());
            fields->addField(QorString("data"), encoded);
        }
        if (result.isCommon) fields->addField("isCommon", "true");
        coLocal.request = postToEditor("ReplyEvent", fields);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}

// ---------------------------------------------------------------------------
// Value updates and the bug tracker.

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coUpdateEditorTaskScript) {
    using QorCoLocalImpl = RequestLocal;
    CO_BEGIN(coUpdateEditorTaskScript);
    {
        QorString value;
        if (QorTSharedPointer<TaskScript> script = placedScript(coArgs.taskScriptPath))
            TaskScript::resolveMemberPath(script.get(), coArgs.memberName, &value);
        if (value.isEmpty()) CO_RETURN();
        QorNetworkHttpHeader::SPtr fields = editorFields(mEditorId);
        fields->addField(QorString("taskScriptPath"), coArgs.taskScriptPath);
        fields->addField(QorString("memberName"), coArgs.memberName);
        fields->addField(QorString("value"), value);
        coLocal.request = postToEditor("UpdateTaskScriptValue", fields);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReceiveBtsTicketList) {
    CO_BEGIN(coReceiveBtsTicketList);
    auto* event = dynamic_cast<QorKRVEditorEvent::Bts::GetTicketList*>(coArgs.record);
    if (Link* link = Link::getInstance(); event && link)
        link->getTicketList(event->mGetParamString.getHash()) = event->mTicketList;
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReqGetBtsTicket) {
    using QorCoLocalImpl = RequestLocal;
    CO_BEGIN(coReqGetBtsTicket);
    {
        QorNetworkHttpHeader::SPtr fields = editorFields(mEditorId);
        fields->addField("command", "getTicket");
        fields->addField(QorString("assignedToUser"), QorString(int64_t{coArgs.assignedToUser}));
        fields->addField(QorString("ticketStatus"), QorString(int64_t{coArgs.ticketStatus}));
        fields->addField(QorString("trackerId"), QorString(int64_t{coArgs.trackerId}));
        fields->addField(QorString("customFields"), coArgs.customFields);
        fields->addField("isDisplay", coArgs.isDisplay ? "true" : "false");
        coLocal.request = postToEditor("BtsQuery", fields);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coReqCreateBtsTicket) {
    using QorCoLocalImpl = RequestLocal;
    CO_BEGIN(coReqCreateBtsTicket);
    {
        QorNetworkHttpHeader::SPtr fields = editorFields(mEditorId);
        fields->addField("command", "createTicket");
        fields->addField(QorString("customFields"), coArgs.customFields);
        coLocal.request = postToEditor("BtsQuery", fields);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(QorKRVEditorConnectTask::ConnectionTask, coUpdateEditorBtsCustomFields) {
    using QorCoLocalImpl = RequestLocal;
    CO_BEGIN(coUpdateEditorBtsCustomFields);
    {
        QorNetworkHttpHeader::SPtr fields = editorFields(mEditorId);
        fields->addField("command", "updateCustomFields");
        fields->addField(QorString("customFields"), coArgs.customFields);
        coLocal.request = postToEditor("BtsQuery", fields);
    }
    while (!coLocal.request->isFinished()) CO_SLEEP(0);
    CO_END;
}
