// The editor build link against the test server as the editor's build
// service: the context check, the type information, and builds written by
// the project's own build writer.

#include "engine/network/QorOVKTask.h"
#include "EditorLinkFixture.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorTaskScript.h"
#include "tools/ScriptBuildWriter.h"

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr const char* kContext = "Context test";

std::string buildFor(const char* context, const char* className) {
    tools::ScriptBuildClass cls;
    cls.name = className;
    tools::ScriptBuild build;
    build.contextHash = calcNameHash(context);
    build.modules.push_back({{cls}});
    const std::vector<uint8_t> bytes = tools::writeScriptBuild(build);
    return std::string(bytes.begin(), bytes.end());
}

bool inDefaultTable(const char* className) {
    const auto& types = getTaskScriptClassTable(calcNameHash(""))->mTypes;
    return types.count(calcNameHash(className)) != 0;
}

class OVKTaskTest : public EditorLinkFixture {
protected:
    void SetUp() override {
        EditorLinkFixture::SetUp();
        initOVKTypeSystem();
        knowEditor();
        mTask = new QorOVKTask();
        mTask->contextId = kContext;
        mTask->onFinished = [this](const QorOVKTask::SPtr& finished) {
            EXPECT_EQ(finished.get(), mTask.get());
            ++mFinishedCalls;
        };
    }
    void TearDown() override {
        mTask.reset();
        EditorLinkFixture::TearDown();
    }
    void run() {
        app->addTask(mTask.get());
        ASSERT_TRUE(runUntil([&] { return mTask->isFinished != 0; }, 20.0));
        EXPECT_EQ(mFinishedCalls, 1);
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& request : server.getRequests()) out.push_back(request.path);
        return out;
    }

    QorOVKTask::SPtr mTask;
    int mFinishedCalls = 0;
};

TEST_F(OVKTaskTest, SkippingTheBuildFinishesOnTheFirstStepWithAnAddress) {
    link->mAddressKnown = 0;
    mTask->skipBuild = 1;
    app->addTask(mTask.get());
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(mTask->isFinished, 0); // waits for the editor's address
    knowEditor();
    frame();
    EXPECT_EQ(mTask->isFinished, 1);
    EXPECT_EQ(mFinishedCalls, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(mFinishedCalls, 1);
    EXPECT_EQ(server.getRequestCount(), 0u);
    EXPECT_EQ(mTask->getParent(), nullptr);
}

TEST_F(OVKTaskTest, OnlyAnExactFalseSendsTheTypeInformationFirst) {
    struct Case {
        const char* reply;
        bool sendsTypes;
    } cases[] = {{"false", true}, {"true", false}, {"False", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        mTask = new QorOVKTask();
        mTask->contextId = kContext;
        mFinishedCalls = 0;
        mTask->onFinished = [this](const QorOVKTask::SPtr&) { ++mFinishedCalls; };
        const size_t before = server.getRequestCount();
        server.setReply("/IsExistContextId", reply(c.reply));
        server.setReply("/RequestBuild", reply(buildFor(kContext, "test::OVKTask::Built")));
        run();
        EXPECT_EQ(mTask->hasError, 0);
        auto requests = server.getRequests();
        std::vector<std::string> seen;
        for (size_t i = before; i < requests.size(); ++i) seen.push_back(requests[i].path);
        if (c.sendsTypes) {
            EXPECT_EQ(seen,
                      (std::vector<std::string>{"/IsExistContextId", "/SetCPPTypeInfo", "/RequestBuild"}));
        } else {
            EXPECT_EQ(seen, (std::vector<std::string>{"/IsExistContextId", "/RequestBuild"}));
        }
    }
}

TEST_F(OVKTaskTest, RequestsAreFormFieldsAndTheTypesGoOnOneLine) {
    server.setReply("/IsExistContextId", reply("false"));
    server.setReply("/RequestBuild", reply(buildFor(kContext, "test::OVKTask::Form")));
    run();
    auto requests = server.getRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "contextId=Context test");
    EXPECT_EQ(requests[2].body, "contextId=Context test");
    QorString types;
    describeOVKTypes(types);
    EXPECT_EQ(requests[1].body, std::string("contextId=Context test&params=") + types.getText());
    const std::string params = requests[1].body.substr(requests[1].body.find("&params=") + 8);
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params.front(), '{');
    EXPECT_EQ(params.back(), '}');
    EXPECT_EQ(params.find('\n'), std::string::npos);
    // Natives are published as table indexes: no routine address leaves the process.
    EXPECT_NE(params.find("\"OVKSInt32\""), std::string::npos);
    EXPECT_EQ(mTask->hasError, 0);
}

TEST_F(OVKTaskTest, AnotherContextsBuildIsAskedForAgainAndTheRightOneLoads) {
    server.setReply("/IsExistContextId", reply("true"));
    server.setReply("/RequestBuild", reply(buildFor("Context other", "test::OVKTask::Other")));
    app->addTask(mTask.get());
    ASSERT_TRUE(runUntil([&] { return requestsTo("/RequestBuild").size() >= 2; }));
    EXPECT_EQ(mTask->hasError, 0);
    EXPECT_EQ(mTask->isFinished, 0);
    server.setReply("/RequestBuild", reply(buildFor(kContext, "test::OVKTask::Mine")));
    ASSERT_TRUE(runUntil([&] { return mTask->isFinished != 0; }));
    EXPECT_EQ(mTask->hasError, 0);
    EXPECT_TRUE(inDefaultTable("test::OVKTask::Mine"));
    QorTSharedPointer<QorResTaskScriptScope::QorTaskScript> script(
        createDefaultTaskScript("test::OVKTask::Mine"));
    ASSERT_TRUE(script);
    app->addTask(script.get());
    frame();
    EXPECT_FALSE(inDefaultTable("test::OVKTask::Other"));
    EXPECT_EQ(mTask->contextId, kContext);
}

TEST_F(OVKTaskTest, FailedRequestsAndBadBuildsSetTheErrorAndStillFinish) {
    TestHttpServer::Reply broken;
    broken.mode = TestHttpServer::Reply::kRaw;
    broken.head = "not http\r\n\r\n";
    std::string damaged = buildFor(kContext, "test::OVKTask::Damaged");
    damaged.resize(damaged.size() - 8);
    struct Case {
        const char* name;
        TestHttpServer::Reply check;
        TestHttpServer::Reply build;
    } cases[] = {
        {"check fails", broken, reply("")},
        {"empty build", reply("true"), reply("")},
        {"build transfer fails", reply("true"), broken},
        {"too short", reply("true"), reply("abc")},
        {"damaged build", reply("true"), reply(damaged)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTask = new QorOVKTask();
        mTask->contextId = kContext;
        mFinishedCalls = 0;
        mTask->onFinished = [this](const QorOVKTask::SPtr&) { ++mFinishedCalls; };
        server.setReply("/IsExistContextId", c.check);
        server.setReply("/RequestBuild", c.build);
        run();
        EXPECT_EQ(mTask->hasError, 1);
    }
    EXPECT_FALSE(inDefaultTable("test::OVKTask::Damaged"));
}

TEST_F(OVKTaskTest, AnEmptyContextIdIsMadeFromTheLocalTime) {
    QorDateTime now;
    now.mDateText = "2026-12-17 09:05:07";
    now.mYear = "2026";
    now.mHour = "09";
    now.mSecond = "07";
    // One xorshift128 draw, worked by hand from the seeds.
    uint32_t x = calcNameHash("2026-12-17 09:05:07"), w = calcNameHash("07");
    const uint32_t t = x ^ (x << 11);
    const uint32_t v = w ^ (w >> 19) ^ t ^ (t >> 8);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Context 2026-12-17 09:05:07 %08x", v);
    EXPECT_EQ(std::string(QorOVKTask::makeContextId(now).getText()), expected);

    mTask->contextId = "";
    server.setReply("/IsExistContextId", reply("true"));
    server.setReply("/RequestBuild", reply(""));
    run();
    const std::string made = mTask->contextId.getText();
    EXPECT_TRUE(
        std::regex_match(made, std::regex("Context \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} [0-9a-f]{8}")))
        << made;
    EXPECT_EQ(server.getRequests()[0].body, "contextId=" + made);
}

} // namespace
