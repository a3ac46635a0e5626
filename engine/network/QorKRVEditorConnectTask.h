#pragma once
// The editor link: a developer's editor reaches into the running game. Off
// unless a developer creates it in code; nothing in the program does:
//
//   QorKRVEditorConnectTask::create();
//   QorKRVEditorConnectTask::getInstance()->mHandler = new MyHandler();  // optional hooks
//   QorSApplication::getInstance()->addTask(
//       new QorKRVEditorConnectTask::ConnectionTask("alice", "studio"));
//
// The connection task asks the address service for the editor PC's address
// under the key "alice@studio" (up to 10 times, a frame apart), then polls the
// editor for events every poll interval, hands each event to the coroutine
// of its name and answers where the event asks for it. A first poll that
// fails ends the task; later failures are skipped over.
//
// The address service's host and both ports are engine settings (loopback
// and the fixed ports by default). Everything received is checked: user names
// and the received address must be plain names, so neither can change the
// shape of a request.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorObject.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/network/QorKRVEditorEvent.h"
#include "engine/network/QorNetworkHttpHeader.h"
#include "engine/runtime/QorSingleton.h"
#include "engine/runtime/QorTask.h"
#include "engine/script/QorTaskScript.h"

#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class QorKRVEditorConnectTask : public QorTSingleton<QorKRVEditorConnectTask> {
public:
    using TaskScript = QorResTaskScriptScope::QorTaskScript;
    static constexpr uint32_t kMaxLookups = 10;
    static constexpr float kDefaultPollInterval = 60.0f;

    // The game's hooks into the link; every hook is empty here.
    class QorConnectHandler : public QorTask {
        QOR_DECLARE_DTI(QorConnectHandler)
        using SPtr = QorTSharedPointer<QorConnectHandler>;
        using TaskScript = QorResTaskScriptScope::QorTaskScript;

        // Texts are valid for the call only.
        virtual void onItemSelect(TaskScript* script, const char* memberPath, const char* className);
        virtual void onButtonClick(TaskScript* script, const char* memberPath, const char* command,
                                   uint32_t modifierFlags);
        virtual void onValueChange(TaskScript* script, const char* memberPath);
        virtual void onInsertArrayElement(TaskScript* script, const char* memberPath, uint32_t index,
                                          const char* classTableName);
        virtual void onEraseArrayElement(TaskScript* script, const char* memberPath, uint32_t index);
        virtual void onInsertMapElement(TaskScript* script, const char* memberPath, const char* positionKey,
                                        const char* newKey, const char* classTableName);
        virtual void onEraseMapElement(TaskScript* script, const char* memberPath, const char* key);

        // Produces an export's data: reads the script and platform, may set the
        // data, the extension and the common flag. Here it ends at once.
        CO_ARGS(coExportFunc, QorTSharedPointer<TaskScript> taskScript; QorString platform;
                QorTSharedPointer<QorSharedBuffer> data; QorString ext; bool isCommon = true;);
        virtual bool coExportFunc(QorTask::QorContext& coContext, QorTask::Stack& coStack);

        // Starts coExport in coroutine group 1: it first runs at this task's next update.
        void startExport(TaskScript* script, const QorString& platform, uint32_t eventId,
                         const QorString& editorId);
        // Runs coExportFunc, then answers the export event with its results.
        CO_FUNC_PROTO(coExport, QorTSharedPointer<TaskScript> taskScript; QorString platform;
                      uint32_t eventId = 0; QorString editorId;);
    };

    class ConnectionTask : public QorTask {
    public:
        // Builds a reply to the front event into the fields; false sends nothing.
        using ReplyBuilder = bool (*)(QorNetworkHttpHeader& fields, QorKRVEditorEvent::EventParam* record);

        ConnectionTask(const QorString& userName, const QorString& userDomain);
        ~ConnectionTask() override;

        bool main(QorContext& coContext, Stack& coStack) override;
        CO_FUNC_PROTO(coGetEditorIp, );
        CO_FUNC_PROTO(coGetEditorEvent, );
        CO_FUNC_PROTO(coHandleEvent, );
        CO_FUNC_PROTO(coReplyEvent, ReplyBuilder builder = nullptr;);

        // The editor's events on task scripts it placed; each takes the front
        // event's record, which the queue keeps owning.
        using Record = QorKRVEditorEvent::EventParam*;
        CO_FUNC_PROTO(coReceiveCustomData, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkDataChange, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkArrayInsertElement, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkArrayEraseElement, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkMapInsertElement, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkMapEraseElement, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkExport, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkItemSelect, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveOvkButtonClick, Record record = nullptr;);
        CO_FUNC_PROTO(coReceiveBtsTicketList, Record record = nullptr;);

        // Requests of the game to the editor, started with startCoroutine; each
        // ends when its request has finished, whatever the answer.
        // Sends the JSON of a member of a placed script; nothing when it does not resolve.
        CO_FUNC_PROTO(coUpdateEditorTaskScript, QorString taskScriptPath; QorString memberName;);
        CO_FUNC_PROTO(coReqGetBtsTicket, QorString customFields; uint8_t assignedToUser = 0;
                      uint32_t ticketStatus = 0; uint32_t trackerId = 0; uint8_t isDisplay = 0;);
        CO_FUNC_PROTO(coReqCreateBtsTicket, QorString customFields;);
        CO_FUNC_PROTO(coUpdateEditorBtsCustomFields, QorString customFields;);

        // Takes a poll answer: the editor id, the next event index and the
        // events, queued in answer order. False for a status other than 200 or
        // no answer.
        bool onEditorEventResponse(int32_t status, QorJSONValue::SPtr root);

        static bool replyCreateTaskScript(QorNetworkHttpHeader& fields,
                                          QorKRVEditorEvent::EventParam* record);
        // Opens the editor's remote-mouse channel on the event's port and starts
        // its receiver under the application's root task; answered either way.
        static bool replyTcpConnectionRequest(QorNetworkHttpHeader& fields,
                                              QorKRVEditorEvent::EventParam* record);

        // The address lookup's URL for this user.
        QorString makeAddressLookupUrl() const;

        bool isConnected() const { return mConnected != 0; }
        int32_t getNextEventIndex() const { return mNextEventIndex; }
        const QorString& getEditorId() const { return mEditorId; }
        std::list<QorKRVEditorEvent::QueuedEvent>& getEventQueue() { return mEventQueue; }
        // Polls started (sent or not), and address lookups sent, since construction.
        uint32_t getPollCount() const { return mPollCount; }
        uint32_t getLookupCount() const { return mLookupCount; }

    private:
        uint8_t mConnected = 0;
        int32_t mNextEventIndex = 0;
        QorString mUserDomain;
        QorString mUserName;
        QorString mEditorId;
        std::list<QorKRVEditorEvent::QueuedEvent> mEventQueue;
        uint32_t mPollCount = 0;
        uint32_t mLookupCount = 0;
    };

    struct TextLess {
        bool operator()(const QorString& a, const QorString& b) const;
    };
    using TicketList = std::list<QorKRVEditorEvent::Bts::Ticket>;

    QorKRVEditorConnectTask();
    ~QorKRVEditorConnectTask() override;

    // The editor PC's address once a lookup succeeded; empty without the link.
    static QorString getEditorAddress();
    static float getPollInterval();
    // "http://<editor address>:25796/<api>".
    static QorString makeEditorUrl(const char* api);
    // "http://<address service host>:4100/KRVEditorAPI/GetEditorIP.php".
    static QorString makeAddressUrl();
    // {"key":"<name>@<domain>"}.
    static QorString makeAddressKey(const QorString& userDomain, const QorString& userName);
    // Takes an address answer: with status 200, a root and the singleton, stores
    // its "IP" and reports true; an "IP" that is not a plain host fails.
    static bool onAddressResponse(int32_t status, QorJSONValue::SPtr root);

    // A user name or domain fit for the address key: no blanks, control
    // characters, quotes, backslashes, "@", "&" or "/".
    static bool isValidUserText(const QorString& text);
    // A dotted IPv4 address or a host name of letters, digits, "-" and ".".
    static bool isValidHost(const QorString& text);

    // The script placed under the path, or null.
    TaskScript* findTaskScript(const QorString& path) const;
    // The ticket list kept for the key; an unknown key gets an empty one.
    TicketList& getTicketList(uint32_t key) { return mTicketLists[key]; }

    QorString mEditorAddress;
    QorString mContextId;
    uint8_t mAddressKnown = 0;
    std::map<QorString, QorTSharedPointer<TaskScript>, TextLess> mTaskScripts;
    QorConnectHandler::SPtr mHandler;
    QorObject::SPtr mTaskSlot;
    float mPollInterval = kDefaultPollInterval;
    std::unordered_map<uint32_t, TicketList> mTicketLists;
};

// The URL with "?name=value&..." appended, nothing escaped; unchanged for no pairs.
QorString appendQueryString(const QorString& url, const std::vector<std::pair<QorString, QorString>>& fields);
