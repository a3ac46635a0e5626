// The editor link's connection task against a fake address service and a
// fake editor: lookup, polling, the event queue and its dispatch.

#include "EditorLinkFixture.h"
#include "TestTcpListener.h"
#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/network/QorTcpEventReceiverTask.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "tools/ScriptBuildWriter.h"

#include <string>
#include <vector>

namespace {

using Link = QorKRVEditorConnectTask;
using ConnectionTask = Link::ConnectionTask;

constexpr const char* kProbeClass = "test::EditorLink::Probe";

std::string text(const QorString& s) {
    return std::string(s.getText(), s.getByteLength());
}

QorJSONValue::SPtr parse(const std::string& json) {
    QorJSONValue::SPtr root(new QorJSONValue());
    QorJSONDecoder::parseText(*root, json.c_str(), json.size());
    return root;
}

// A script class with one member in the default class table, as a build
// from the editor would place it.
void loadProbeClass() {
    static const bool loaded = [] {
        initOVKTypeSystem();
        tools::ScriptBuildVariable hp;
        hp.typeHash = calcNameHash("sint32");
        hp.owner = kProbeClass;
        hp.qualifiedName = std::string(kProbeClass) + "::hp";
        hp.name = "hp";
        tools::ScriptBuildClass probe;
        probe.name = kProbeClass;
        probe.members.push_back(hp);
        tools::ScriptBuild build;
        build.modules.push_back({{probe}});
        return loadScriptBuild(tools::writeScriptBuild(build), *getTaskScriptClassTable(calcNameHash("")));
    }();
    ASSERT_TRUE(loaded);
}

TEST(KRVEditorConnectTaskTest, WithoutTheLinkThereIsNoAddressAndTheDefaultInterval) {
    ASSERT_EQ(Link::getInstance(), nullptr);
    EXPECT_TRUE(Link::getEditorAddress().isEmpty());
    EXPECT_EQ(Link::getPollInterval(), 60.0f);
    EXPECT_EQ(text(Link::makeEditorUrl("GetEvent")), "http://:25796/GetEvent");
    EXPECT_EQ(text(Link::makeAddressUrl()), "http://127.0.0.1:4100/KRVEditorAPI/GetEditorIP.php");
    QorTSharedPointer<ConnectionTask> task(new ConnectionTask(QorString("name"), QorString("domain")));
    EXPECT_EQ(text(task->makeAddressLookupUrl()),
              R"(http://127.0.0.1:4100/KRVEditorAPI/GetEditorIP.php?params={"key":"name@domain"})");
    EXPECT_EQ(text(appendQueryString(QorString("u"), {})), "u");
    EXPECT_EQ(text(appendQueryString(QorString("u"), {{"a", "1"}, {"b", "x y"}})), "u?a=1&b=x y");
}

TEST(KRVEditorConnectTaskTest, UserNamesThatCouldBendTheKeyAreRefused) {
    for (const char* name : {"alice", "a.b-c_d", "", "\xc3\xa9"})
        EXPECT_TRUE(Link::isValidUserText(QorString(name))) << name;
    for (const char* name : {"a b", "a@b", "a/b", "a&b", "a\"b", "a\\b", "a\tb", "a\x7f", "a'b"})
        EXPECT_FALSE(Link::isValidUserText(QorString(name))) << name;
}

using KRVEditorLinkTest = EditorLinkFixture;

TEST_F(KRVEditorLinkTest, AddressAnswersAreTakenOnlyAsPlainHosts) {
    struct Case {
        const char* answer;
        int status;
        bool taken;
        const char* address;
    } cases[] = {
        {R"({"IP":"192.168.0.12"})", 200, true, "192.168.0.12"},
        {R"({"IP":"editor-pc.local"})", 200, true, "editor-pc.local"},
        {R"({"IP":""})", 200, true, ""},
        {R"({"Other":1})", 200, true, ""},
        {R"({"IP":"1.2.3.4:80"})", 200, false, nullptr},
        {R"({"IP":"evil/x"})", 200, false, nullptr},
        {R"({"IP":"a b"})", 200, false, nullptr},
        {R"({"IP":"host?q"})", 200, false, nullptr},
        {R"({"IP":"-x"})", 200, false, nullptr},
        {R"({"IP":"10.0.0.1"})", 404, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        link->mEditorAddress = "before";
        link->mAddressKnown = 0;
        EXPECT_EQ(Link::onAddressResponse(c.status, parse(c.answer)), c.taken);
        EXPECT_EQ(link->mAddressKnown != 0, c.taken);
        EXPECT_EQ(text(link->mEditorAddress), c.taken ? c.address : "before");
    }
    EXPECT_FALSE(Link::onAddressResponse(200, QorJSONValue::SPtr()));
}

TEST_F(KRVEditorLinkTest, PollAnswersQueueTheirEventsInOrder) {
    QorTSharedPointer<ConnectionTask> poller(new ConnectionTask(QorString("a"), QorString("b")));
    EXPECT_TRUE(poller->onEditorEventResponse(
        200, parse(R"({"EditorId":"ed-1","NextEventIndex":14,"Events":{"12":{"EventName":"OvkExport",)"
                   R"("Params":{"Path":"p"}},"13":{"EventName":"Unknown"}}})")));
    EXPECT_TRUE(poller->onEditorEventResponse(
        200, parse(R"({"EditorId":"ed-2","NextEventIndex":"3","Events":[{"EventName":"OvkExport"},)"
                   R"({"EventName":"OvkCreateTaskScript"}]})")));
    EXPECT_FALSE(poller->onEditorEventResponse(500, parse(R"({"Events":[{"EventName":"OvkExport"}]})")));
    EXPECT_FALSE(poller->onEditorEventResponse(200, QorJSONValue::SPtr()));
    std::vector<uint32_t> ids;
    std::vector<std::string> names;
    for (const auto& event : poller->getEventQueue()) {
        ids.push_back(event.mEventId);
        names.push_back(text(event.mEventName));
    }
    EXPECT_EQ(ids, (std::vector<uint32_t>{12, 13, 0, 1}));
    EXPECT_EQ(names, (std::vector<std::string>{"OvkExport", "Unknown", "OvkExport", "OvkCreateTaskScript"}));
    EXPECT_EQ(text(poller->getEditorId()), "ed-2");
    EXPECT_EQ(poller->getNextEventIndex(), 3);
}

TEST_F(KRVEditorLinkTest, TheLinkFindsTheEditorAndPollsWithTheIndexItWasGiven) {
    server.setReply(kAddressPath, reply(R"({"IP":"127.0.0.1"})"));
    server.setReply("/GetEvent", reply(R"({"EditorId":"ed-1","NextEventIndex":14,"Events":{}})"));
    ConnectionTask* connection = startTask("alice", "studio");
    ASSERT_TRUE(runUntil([&] { return requestsTo("/GetEvent").size() >= 2; }));
    EXPECT_EQ(text(Link::getEditorAddress()), "127.0.0.1");
    EXPECT_TRUE(isRunning());

    auto lookups = requestsTo(kAddressPath);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].method, "GET");
    EXPECT_EQ(lookups[0].path, std::string(kAddressPath) + R"(?params={"key":"alice@studio"})");
    EXPECT_EQ(lookups[0].header("User-Agent"), "KRVE-Agent");
    auto polls = requestsTo("/GetEvent");
    EXPECT_EQ(polls[0].method, "POST");
    EXPECT_EQ(polls[0].body, "editorId=&eventIndex=0");
    EXPECT_EQ(polls[1].body, "editorId=ed-1&eventIndex=14");
    EXPECT_EQ(connection->getLookupCount(), 1u);
}

TEST_F(KRVEditorLinkTest, AnAddressServiceThatNeverSucceedsGetsTenLookupsAndTheTaskEnds) {
    server.setReply(kAddressPath, reply("busy", 503));
    ConnectionTask* connection = startTask();
    ASSERT_TRUE(runUntil([&] { return !isRunning(); }, 30.0));
    EXPECT_EQ(requestsTo(kAddressPath).size(), 10u);
    EXPECT_EQ(connection->getLookupCount(), 10u);
    // The first poll had no address to go to.
    EXPECT_EQ(connection->getPollCount(), 1u);
    EXPECT_TRUE(requestsTo("/GetEvent").empty());
}

TEST_F(KRVEditorLinkTest, RefusedUserNamesMakeNoRequestAtAll) {
    ConnectionTask* connection = startTask("bob\"}", "studio");
    ASSERT_TRUE(runUntil([&] { return !isRunning(); }));
    EXPECT_EQ(connection->getLookupCount(), 0u);
    EXPECT_EQ(server.getRequestCount(), 0u);
}

TEST_F(KRVEditorLinkTest, OnlyAFailedFirstPollEndsTheTask) {
    server.setReply(kAddressPath, reply(R"({"IP":"127.0.0.1"})"));
    server.setReply("/GetEvent", reply("down", 500));
    startTask();
    ASSERT_TRUE(runUntil([&] { return !isRunning(); }));
    EXPECT_EQ(requestsTo("/GetEvent").size(), 1u);

    link->mPollInterval = 2.0f;
    server.setReply("/GetEvent", reply(R"({"EditorId":"ed-1","NextEventIndex":1,"Events":{}})"));
    ConnectionTask* connection = startTask();
    ASSERT_TRUE(runUntil([&] { return connection->getPollCount() >= 1 && connection->isConnected(); }));
    server.setReply("/GetEvent", reply("down", 500));
    ASSERT_TRUE(runUntil([&] { return connection->getPollCount() >= 5; }));
    EXPECT_FALSE(connection->isConnected());
    EXPECT_TRUE(isRunning());
}

TEST_F(KRVEditorLinkTest, ThePollWaitCountsFramesAtTheApplicationSpeed) {
    server.setReply(kAddressPath, reply(R"({"IP":"127.0.0.1"})"));
    server.setReply("/GetEvent", reply(R"({"EditorId":"ed-1","Events":{}})"));
    ConnectionTask* connection = startTask();
    ASSERT_TRUE(runUntil([&] { return connection->getPollCount() >= 2; }));
    // From here on polls find no address and end at once, so the frames
    // between two polls are the wait alone.
    link->mEditorAddress = "";
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        app->speed = speed;
        const uint32_t start = connection->getPollCount() + 1;
        ASSERT_TRUE(runUntil([&] { return connection->getPollCount() >= start; }));
        int frames = 0;
        while (connection->getPollCount() == start && frames < 1000) {
            frame();
            ++frames;
        }
        EXPECT_EQ(frames, speed == 1.0f ? 60 : 30);
    }
    EXPECT_TRUE(isRunning());
}

// A connection task that runs only the dispatch of what the test queued.
class KRVEditorDispatchTest : public EditorLinkFixture {
protected:
    void SetUp() override {
        EditorLinkFixture::SetUp();
        loadProbeClass();
        knowEditor();
        link->mContextId = "ctx-9";
        task = new IdleConnection();
        connection()->onEditorEventResponse(200, parse(R"({"EditorId":"ed-1","NextEventIndex":1})"));
    }
    ConnectionTask* connection() { return static_cast<ConnectionTask*>(task.get()); }

    void queue(uint32_t id, const std::string& event) {
        auto queued = QorKRVEditorEvent::createFromJSON(*parse(event));
        queued.mEventId = id;
        connection()->getEventQueue().push_back(std::move(queued));
    }
    // Runs the dispatch until its coroutine ends; the frames it took.
    int dispatch() {
        QorTSharedPointer<ConnectionTask::QorCoArgscoHandleEvent> args(
            new ConnectionTask::QorCoArgscoHandleEvent());
        connection()->startCoroutine(&ConnectionTask::coHandleEvent, args.get(), 1);
        app->addTask(task.get());
        int frames = 0;
        EXPECT_TRUE(runUntil([&] {
            ++frames;
            return args->isEnd();
        }));
        return frames - 1;
    }
    static std::string createEvent(const char* className) {
        return std::string(R"({"EventName":"OvkCreateTaskScript","Params":{"ClassName":")") + className +
               "\"}}";
    }
};

TEST_F(KRVEditorDispatchTest, UnknownEventsAreDroppedAndEachEventTakesAFrame) {
    queue(1, createEvent(kProbeClass));
    queue(2, R"({"EventName":"NoSuchEvent","Params":{}})");
    queue(3, createEvent(kProbeClass));
    EXPECT_GE(dispatch(), 3);
    EXPECT_TRUE(connection()->getEventQueue().empty());
    auto replies = requestsTo("/ReplyEvent");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].body.substr(0, 24), "editorId=ed-1&eventId=1&");
    EXPECT_EQ(replies[1].body.substr(0, 24), "editorId=ed-1&eventId=3&");
}

TEST_F(KRVEditorDispatchTest, ACreateTaskScriptEventIsAnsweredWithTheClassesJSON) {
    queue(5, createEvent(kProbeClass));
    dispatch();
    auto replies = requestsTo("/ReplyEvent");
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].method, "POST");
    const std::string head =
        std::string("editorId=ed-1&eventId=5&contextId=ctx-9&className=") + kProbeClass + "&data=";
    ASSERT_EQ(replies[0].body.substr(0, head.size()), head);
    const std::string data = replies[0].body.substr(head.size());
    EXPECT_NE(data.find(std::string("\"TypeName\"")), std::string::npos) << data;
    EXPECT_NE(data.find(kProbeClass), std::string::npos) << data;
    EXPECT_NE(data.find("\"MemberList\""), std::string::npos) << data;
    EXPECT_NE(data.find("\"OVKSInt32\""), std::string::npos) << data;
}

TEST_F(KRVEditorDispatchTest, ACreateTaskScriptEventForAnUnknownClassIsNotAnswered) {
    queue(5, createEvent("test::EditorLink::Missing"));
    queue(6, R"({"EventName":"OvkCreateTaskScript"})");
    dispatch();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(server.getRequestCount(), 0u);
}

std::vector<QorTcpEventReceiverTask*> receiversUnder(QorTask* root) {
    std::vector<QorTcpEventReceiverTask*> found;
    for (const auto& child : root->getChildList())
        if (auto* receiver = dynamic_cast<QorTcpEventReceiverTask*>(child.get())) found.push_back(receiver);
    return found;
}

TEST_F(KRVEditorDispatchTest, AChannelRequestIsAnsweredAndStartsAReceiverOnlyWhenItConnects) {
    TestTcpListener listener;
    queue(7, R"({"EventName":"TcpConnectionRequest","Params":{"Port":)" +
                 std::to_string(TestHttpServer::findClosedPort()) + "}}");
    queue(8, R"({"EventName":"TcpConnectionRequest","Params":{"Port":)" + std::to_string(listener.getPort()) +
                 "}}");
    dispatch();
    auto replies = requestsTo("/ReplyEvent");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].body, "editorId=ed-1&eventId=7");
    EXPECT_EQ(replies[1].body, "editorId=ed-1&eventId=8");
    auto receivers = receiversUnder(app->rootTask.get());
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_TRUE(receivers[0]->getSocket()->isConnected());
    ASSERT_TRUE(listener.accept());
    listener.closeClient();
    ASSERT_TRUE(runUntil([&] { return receiversUnder(app->rootTask.get()).empty(); }));
}

} // namespace
