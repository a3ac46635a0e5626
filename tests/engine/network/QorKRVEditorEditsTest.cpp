// The editor's work on placed task scripts through the link: inspector
// edits, custom data, exports, value updates and bug-tracker tickets, with
// the test server as the editor.

#include "EditorLinkFixture.h"
#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"
#include "tools/ScriptBuildWriter.h"

#include <string>
#include <vector>

namespace {

using Link = QorKRVEditorConnectTask;
using TaskScript = Link::TaskScript;
using Script = QorTSharedPointer<TaskScript>;
using Log = std::vector<std::string>;

constexpr const char* kItem = "test::EditorEdits::Item";
constexpr const char* kRoot = "test::EditorEdits::Root";

tools::ScriptBuildVariable member(const char* owner, const char* type, const char* name, uint32_t index) {
    tools::ScriptBuildVariable v;
    v.typeHash = calcNameHash(type);
    v.owner = owner;
    v.qualifiedName = std::string(owner) + "::" + name;
    v.name = name;
    v.index = index;
    return v;
}

// Item {value}; Root {hp, list of items, map of items}; in the default table.
void loadEditClasses() {
    static const bool loaded = [] {
        initOVKTypeSystem();
        tools::ScriptBuildClass item;
        item.name = kItem;
        item.members = {member(kItem, "sint32", "value", 0)};
        tools::ScriptBuildClass root;
        root.name = kRoot;
        root.members = {member(kRoot, "sint32", "hp", 0), member(kRoot, "QorOVKInstanceArray", "list", 1),
                        member(kRoot, "QorOVKInstanceMap", "map", 2)};
        tools::ScriptBuild build;
        build.modules.push_back({{item, root}});
        return loadScriptBuild(tools::writeScriptBuild(build), *getTaskScriptClassTable(calcNameHash("")));
    }();
    ASSERT_TRUE(loaded);
}

// The JSON the editor sends for a script of the class.
std::string scriptJSON(const char* className, const char* memberName, int32_t value) {
    return std::string("{\"TypeName\":\"") + className + "\",\"MemberList\":{\"" +
           std::to_string(calcNameHash((std::string(className) + "::" + memberName).c_str())) +
           "\":{\"TypeName\":\"OVKSInt32\",\"ValueList\":[" + std::to_string(value) + "]}}}";
}
std::string itemJSON(int32_t value) {
    return scriptJSON(kItem, "value", value);
}

// A JSON string holding the text.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void* memberAt(TaskScript* script, const char* name) {
    return script->findMemberVar(calcNameHash(name))->getElementAddress(0);
}
int32_t valueOf(TaskScript* script, const char* name) {
    return *static_cast<int32_t*>(memberAt(script, name));
}
QorOVKInstanceArray& listOf(TaskScript* script) {
    return *static_cast<QorOVKInstanceArray*>(memberAt(script, "list"));
}
QorOVKInstanceMap& mapOf(TaskScript* script) {
    return *static_cast<QorOVKInstanceMap*>(memberAt(script, "map"));
}

class HookLog : public Link::QorConnectHandler {
public:
    void note(const std::string& text) { mLog.push_back(text); }
    void onItemSelect(TaskScript*, const char* path, const char* className) override {
        note(std::string("select ") + path + " " + className);
    }
    void onButtonClick(TaskScript*, const char* path, const char* command, uint32_t flags) override {
        note(std::string("click ") + path + " " + command + " " + std::to_string(flags));
    }
    void onValueChange(TaskScript*, const char* path) override { note(std::string("value ") + path); }
    void onInsertArrayElement(TaskScript*, const char* path, uint32_t index, const char* table) override {
        note(std::string("array+ ") + path + " " + std::to_string(index) + " " + table);
    }
    void onEraseArrayElement(TaskScript*, const char* path, uint32_t index) override {
        note(std::string("array- ") + path + " " + std::to_string(index));
    }
    void onInsertMapElement(TaskScript*, const char* path, const char* before, const char* key,
                            const char* table) override {
        note(std::string("map+ ") + path + " " + before + " " + key + " " + table);
    }
    void onEraseMapElement(TaskScript*, const char* path, const char* key) override {
        note(std::string("map- ") + path + " " + key);
    }
    // The export's results, when set: data bytes (or none), extension and common flag.
    bool coExportFunc(QorTask::QorContext& coContext, QorTask::Stack& coStack) override {
        CO_BEGIN(coExportFunc);
        note(std::string("export ") + coArgs.platform.getText());
        if (mSetData) {
            coArgs.data = new QorSharedBuffer();
            coArgs.data->resize(static_cast<uint32_t>(mData.size()));
            if (!mData.empty()) std::copy(mData.begin(), mData.end(), coArgs.data->getData());
        }
        coArgs.ext = mExt.c_str();
        coArgs.isCommon = mCommon;
        CO_END;
    }

    Log mLog;
    bool mSetData = false;
    std::string mData;
    std::string mExt;
    bool mCommon = true;
};

struct MapLog : QorOVKInstanceMap::QorHandler {
    void inserted(QorOVKInstanceMap&, const QorString& before, const QorString& key) override {
        mLog.push_back(std::string("inserted ") + before.getText() + " " + key.getText());
    }
    void erased(QorOVKInstanceMap&, const QorString& key) override {
        mLog.push_back(std::string("erased ") + key.getText());
    }
    Log mLog;
};

struct ValueLog : TaskScript::QorValueObserver {
    void onValueChange(const TaskScript::QorValueChange&) override { ++mCount; }
    int mCount = 0;
};

class KRVEditorEditsTest : public EditorLinkFixture {
protected:
    void SetUp() override {
        EditorLinkFixture::SetUp();
        loadEditClasses();
        knowEditor();
        task = new IdleConnection();
        connection()->onEditorEventResponse(200, parse(R"({"EditorId":"ed-1"})"));
        app->addTask(task.get());
    }
    void TearDown() override {
        mHooks.reset();
        EditorLinkFixture::TearDown();
    }
    ConnectionTask* connection() { return static_cast<ConnectionTask*>(task.get()); }

    static QorJSONValue::SPtr parse(const std::string& text) {
        QorJSONValue::SPtr root(new QorJSONValue());
        QorJSONDecoder::parseText(*root, text.c_str(), text.size());
        return root;
    }
    // A script placed under the path, as custom data would place it.
    TaskScript* place(const char* path) {
        Script script(createDefaultTaskScript(kRoot));
        link->mTaskScripts[QorString(path)] = script;
        return script.get();
    }
    void installHooks() {
        mHooks = new HookLog();
        link->mHandler = mHooks.get();
        app->addTask(mHooks.get());
    }
    // Queues the events (name, params) with ids from 1 and runs the dispatch to its end.
    void handle(const std::vector<std::pair<std::string, std::string>>& events) {
        uint32_t id = 1;
        for (const auto& [name, params] : events) {
            auto queued = QorKRVEditorEvent::createFromJSON(
                *parse("{\"EventName\":\"" + name + "\",\"Params\":" + params + "}"));
            queued.mEventId = id++;
            connection()->getEventQueue().push_back(std::move(queued));
        }
        QorTSharedPointer<ConnectionTask::QorCoArgscoHandleEvent> args(
            new ConnectionTask::QorCoArgscoHandleEvent());
        connection()->startCoroutine(&ConnectionTask::coHandleEvent, args.get(), 1);
        ASSERT_TRUE(runUntil([&] { return args->isEnd(); }));
    }
    // Runs a request coroutine of the connection to its end.
    template <class Args>
    void request(bool (ConnectionTask::*coroutine)(QorTask::QorContext&, QorTask::Stack&), Args* args) {
        QorTSharedPointer<Args> held(args);
        connection()->startCoroutine(coroutine, args, 1);
        ASSERT_TRUE(runUntil([&] { return held->isEnd(); }));
    }
    Log hooks() const { return mHooks ? mHooks->mLog : Log{}; }

    QorTSharedPointer<HookLog> mHooks;
};

TEST_F(KRVEditorEditsTest, AValueChangeSetsTheMemberAndTellsEveryone) {
    installHooks();
    TaskScript* script = place("stage/boss");
    QorTSharedPointer<ValueLog> observer(new ValueLog());
    script->addValueObserver(observer.get());
    handle({{"OvkInspectorValueChange", R"({"Path":"nowhere","MemberList":"hp","Value":"7"})"},
            {"OvkInspectorValueChange", R"({"Path":"stage/boss","MemberList":"hp","Value":"7"})"}});
    EXPECT_EQ(valueOf(script, "hp"), 7);
    EXPECT_EQ(observer->mCount, 1);
    EXPECT_EQ(hooks(), Log{"value hp"});

    // A value that is not JSON changes nothing, but everyone still hears of it.
    handle({{"OvkInspectorValueChange", R"({"Path":"stage/boss","MemberList":"hp","Value":"[oops"})"},
            {"OvkInspectorValueChange", R"({"Path":"stage/boss","MemberList":"nope","Value":"1"})"}});
    EXPECT_EQ(valueOf(script, "hp"), 7);
    EXPECT_EQ(observer->mCount, 2);
    EXPECT_EQ(hooks(), (Log{"value hp", "value hp", "value nope"}));
}

TEST_F(KRVEditorEditsTest, ArrayEditsPastTheEndAppendOrEraseNothing) {
    installHooks();
    TaskScript* script = place("p");
    const std::string item = quoted(itemJSON(5));
    handle({{"OvkInspectorInsertArrayElement",
             R"({"Path":"p","MemberList":"list","ClassName":"","Index":9,"Value":)" + item + "}"},
            {"OvkInspectorInsertArrayElement",
             R"({"Path":"p","MemberList":"list","ClassName":"","Index":-1,"Value":)" + quoted(itemJSON(6)) +
                 "}"},
            {"OvkInspectorInsertArrayElement", R"({"Path":"p","MemberList":"list","Index":0,"Value":"{}"})"},
            {"OvkInspectorInsertArrayElement", R"({"Path":"p","MemberList":"list","Index":0,"Value":"{"})"},
            {"OvkInspectorEraseArrayElement", R"({"Path":"p","MemberList":"list","Index":5})"},
            {"OvkInspectorEraseArrayElement", R"({"Path":"p","MemberList":"list","Index":-1})"},
            {"OvkInspectorEraseArrayElement", R"({"Path":"nowhere","MemberList":"list","Index":0})"}});
    QorOVKInstanceArray& list = listOf(script);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(valueOf(list.get(0).get(), "value"), 5);
    EXPECT_EQ(valueOf(list.get(1).get(), "value"), 6);
    EXPECT_EQ(hooks(), (Log{"array+ list 9 ", "array+ list 4294967295 ", "array+ list 0 ", "array+ list 0 ",
                            "array- list 5", "array- list 4294967295"}));

    handle({{"OvkInspectorEraseArrayElement", R"({"Path":"p","MemberList":"list","Index":"0"})"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(valueOf(list.get(0).get(), "value"), 6);
}

TEST_F(KRVEditorEditsTest, AMapInsertUnderAnExistingKeyReplacesIt) {
    TaskScript* script = place("p");
    QorOVKInstanceMap& map = mapOf(script);
    QorTSharedPointer<MapLog> listener(new MapLog());
    handle({{"OvkInspectorInsertMapElement",
             R"({"Path":"p","MemberList":"map","Index":"","Key":"a","Value":)" + quoted(itemJSON(1)) + "}"},
            {"OvkInspectorInsertMapElement",
             R"({"Path":"p","MemberList":"map","Index":"","Key":"b","Value":)" + quoted(itemJSON(2)) + "}"}});
    map.addHandler(listener.get());
    handle({{"OvkInspectorInsertMapElement",
             R"({"Path":"p","MemberList":"map","Index":"b","Key":"a","Value":)" + quoted(itemJSON(3)) + "}"},
            {"OvkInspectorInsertMapElement",
             R"({"Path":"p","MemberList":"map","Index":"zz","Key":"c","Value":)" + quoted(itemJSON(4)) + "}"},
            {"OvkInspectorInsertMapElement",
             R"({"Path":"p","MemberList":"map","Index":"","Key":"d","Value":"{}"})"},
            {"OvkInspectorEraseMapElement", R"({"Path":"p","MemberList":"map","Index":"b"})"},
            {"OvkInspectorEraseMapElement", R"({"Path":"p","MemberList":"map","Index":"none"})"}});
    std::vector<std::string> keys;
    for (auto it = map.begin(); !(it == map.end()); ++it) keys.push_back(it.getKey().getText());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(valueOf(map.find("a").get(), "value"), 3);
    EXPECT_EQ(listener->mLog, (Log{"erased a", "inserted b a", "inserted zz c", "erased b"}));
}

TEST_F(KRVEditorEditsTest, SelectAndClickReachOnlyAHandler) {
    place("p");
    const std::vector<std::pair<std::string, std::string>> events = {
        {"OvkInspectorItemSelect", R"({"Path":"p","MemberList":"list.0","ClassName":"Item"})"},
        {"OvkInspectorButtonClick", R"({"Path":"p","MemberList":"hp","Command":"Reset","ModifierFlag":3})"},
        {"OvkInspectorButtonClick", R"({"Path":"nowhere","MemberList":"hp","Command":"Reset"})"}};
    handle(events); // no handler: nothing happens, nothing breaks
    installHooks();
    handle(events);
    EXPECT_EQ(hooks(), (Log{"select list.0 Item", "click hp Reset 3"}));
}

TEST_F(KRVEditorEditsTest, CustomDataPlacesAScriptAndAReplacedOneRunsOn) {
    handle({{"OvkSendCedData", R"({"Path":"p","Value":"{\"MemberList\":{}}"})"},
            {"OvkSendCedData", R"({"Path":"p","Value":"not json"})"},
            {"OvkSendCedData", R"({"Path":"p","Value":"{\"TypeName\":\"test::EditorEdits::Missing\"}"})"}});
    EXPECT_TRUE(link->mTaskScripts.empty());

    handle({{"OvkSendCedData", R"({"Path":"p","Value":)" + quoted(scriptJSON(kRoot, "hp", 11)) + "}"}});
    Script first(link->findTaskScript("p"));
    ASSERT_TRUE(first);
    EXPECT_EQ(valueOf(first.get(), "hp"), 11);
    EXPECT_EQ(first->getParent(), app->rootTask.get());

    handle({{"OvkSendCedData", R"({"Path":"p","Value":)" + quoted(scriptJSON(kRoot, "hp", 12)) + "}"}});
    TaskScript* second = link->findTaskScript("p");
    ASSERT_NE(second, first.get());
    EXPECT_EQ(valueOf(second, "hp"), 12);
    EXPECT_EQ(second->getParent(), app->rootTask.get());
    EXPECT_EQ(first->getParent(), app->rootTask.get());
    EXPECT_EQ(link->mTaskScripts.size(), 1u);
}

TEST_F(KRVEditorEditsTest, AnExportIsAnsweredWithTheHandlersResults) {
    place("p");
    handle({{"OvkExport", R"({"Path":"p","Platform":"Win"})"}}); // no handler: no answer
    installHooks();
    handle({{"OvkExport", R"({"Path":"nowhere","Platform":"Win"})"}});
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(requestsTo("/ReplyEvent").empty());

    // A handler that exports nothing still answers.
    QorTSharedPointer<Link::QorConnectHandler> plain(new Link::QorConnectHandler());
    app->addTask(plain.get());
    link->mHandler = plain;
    handle({{"OvkExport", R"({"Path":"p","Platform":"Win"})"}});
    ASSERT_TRUE(runUntil([&] { return !requestsTo("/ReplyEvent").empty(); }));
    EXPECT_EQ(requestsTo("/ReplyEvent").back().body, "editorId=ed-1&eventId=1&ext=&isCommon=true");
    link->mHandler = mHooks;

    struct Case {
        bool setData;
        std::string data;
        bool common;
        const char* body;
    } cases[] = {
        {false, "", true, "editorId=ed-1&eventId=1&ext=bin&isCommon=true"},
        {true, "", true, "editorId=ed-1&eventId=1&ext=bin&data=&isCommon=true"},
        {true, "abc", false, "editorId=ed-1&eventId=1&ext=bin&data=YWJj"},
        {true, "abcd", false, "editorId=ed-1&eventId=1&ext=bin&data=YWJjZA=="},
        {true, "abcde", false, "editorId=ed-1&eventId=1&ext=bin&data=YWJjZGU="},
    };
    mHooks->mExt = "bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        mHooks->mSetData = c.setData;
        mHooks->mData = c.data;
        mHooks->mCommon = c.common;
        const size_t before = requestsTo("/ReplyEvent").size();
        handle({{"OvkExport", R"({"Path":"p","Platform":"Win"})"}});
        ASSERT_TRUE(runUntil([&] { return requestsTo("/ReplyEvent").size() > before; }));
        EXPECT_EQ(requestsTo("/ReplyEvent").back().body, c.body);
    }
    EXPECT_EQ(hooks().front(), "export Win");
}

TEST_F(KRVEditorEditsTest, AValueUpdateSendsTheMembersJSONOnlyWhenItResolves) {
    TaskScript* script = place("stage/boss");
    *static_cast<int32_t*>(memberAt(script, "hp")) = 42;
    request(&ConnectionTask::coUpdateEditorTaskScript, new ConnectionTask::QorCoArgscoUpdateEditorTaskScript(
                                                           {QorString("stage/boss"), QorString("nope")}));
    request(&ConnectionTask::coUpdateEditorTaskScript,
            new ConnectionTask::QorCoArgscoUpdateEditorTaskScript({QorString("nowhere"), QorString("hp")}));
    EXPECT_EQ(server.getRequestCount(), 0u);
    request(&ConnectionTask::coUpdateEditorTaskScript, new ConnectionTask::QorCoArgscoUpdateEditorTaskScript(
                                                           {QorString("stage/boss"), QorString("hp")}));
    auto updates = requestsTo("/UpdateTaskScriptValue");
    ASSERT_EQ(updates.size(), 1u);
    const std::string head = "editorId=ed-1&taskScriptPath=stage/boss&memberName=hp&value=";
    ASSERT_EQ(updates[0].body.substr(0, head.size()), head);
    EXPECT_NE(updates[0].body.find("42"), std::string::npos) << updates[0].body;
}

TEST_F(KRVEditorEditsTest, TicketListsAreKeptPerQueryAndQueriesCarryTheirFields) {
    auto list = [](const char* query, int id) {
        return std::pair<std::string, std::string>(
            "BtsGetTicketList", std::string(R"({"GetParamString":")") + query + R"(","TicketList":[{"Id":)" +
                                    std::to_string(id) + "}]}");
    };
    handle({list("q1", 1), list("q2", 2), list("q1", 3)});
    const Link::TicketList& q1 = link->getTicketList(calcNameHash("q1"));
    ASSERT_EQ(q1.size(), 1u);
    EXPECT_EQ(q1.front().mId, 3u);
    ASSERT_EQ(link->getTicketList(calcNameHash("q2")).size(), 1u);
    EXPECT_EQ(link->getTicketList(calcNameHash("q2")).front().mId, 2u);
    EXPECT_TRUE(link->getTicketList(calcNameHash("q3")).empty());

    request(&ConnectionTask::coReqGetBtsTicket,
            new ConnectionTask::QorCoArgscoReqGetBtsTicket({QorString("cf"), 1, 2, 3, 0}));
    request(&ConnectionTask::coReqCreateBtsTicket,
            new ConnectionTask::QorCoArgscoReqCreateBtsTicket({QorString("x")}));
    request(&ConnectionTask::coUpdateEditorBtsCustomFields,
            new ConnectionTask::QorCoArgscoUpdateEditorBtsCustomFields({QorString("y")}));
    auto queries = requestsTo("/BtsQuery");
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[0].body, "editorId=ed-1&command=getTicket&assignedToUser=1&ticketStatus=2&trackerId=3&"
                               "customFields=cf&isDisplay=false");
    EXPECT_EQ(queries[1].body, "editorId=ed-1&command=createTicket&customFields=x");
    EXPECT_EQ(queries[2].body, "editorId=ed-1&command=updateCustomFields&customFields=y");
}

} // namespace

namespace {

TEST_F(KRVEditorEditsTest, TheEditorPlacesAScriptEditsItAndGetsItsExportThroughThePolls) {
    QorTSharedPointer<Link::QorConnectHandler> handler(new Link::QorConnectHandler());
    app->addTask(handler.get());
    link->mHandler = handler;
    link->mAddressKnown = 0;
    link->mPollInterval = 1000.0f;
    server.setReply(kAddressPath, reply(R"({"IP":"127.0.0.1"})"));
    server.setReply(
        "/GetEvent",
        reply(R"({"EditorId":"ed-9","NextEventIndex":3,"Events":[)"
              R"({"EventName":"OvkSendCedData","Params":{"Path":"p","Value":)" +
              quoted(scriptJSON(kRoot, "hp", 11)) +
              R"(}},{"EventName":"OvkInspectorValueChange","Params":{"Path":"p","MemberList":"hp",)"
              R"("Value":"21"}},{"EventName":"OvkExport","Params":{"Path":"p","Platform":"Win"}}]})"));
    ConnectionTask* connection = startTask();
    // Both first polls bring the same three events: two exports are answered.
    ASSERT_TRUE(runUntil(
        [&] { return requestsTo("/ReplyEvent").size() >= 2 && connection->getEventQueue().empty(); }));
    TaskScript* placed = link->findTaskScript("p");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(valueOf(placed, "hp"), 21);
    EXPECT_EQ(requestsTo("/ReplyEvent")[0].body, "editorId=ed-9&eventId=2&ext=&isCommon=true");
    EXPECT_TRUE(isRunning());
}

} // namespace
