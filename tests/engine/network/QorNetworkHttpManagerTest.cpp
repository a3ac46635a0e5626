#include "HttpFixture.h"

#include <vector>

using QorNetworkHttpManagerTest = HttpFixture;

namespace {

TestHttpServer::Reply silentReply() {
    TestHttpServer::Reply reply;
    reply.mode = TestHttpServer::Reply::kSilent;
    return reply;
}

} // namespace

TEST_F(QorNetworkHttpManagerTest, TasksStartWithTheFirstSendAndStopWithTheLastCompletion) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto request = get(server.url("/plain"));
        ASSERT_TRUE(request->send());
        ASSERT_NE(manager(), nullptr);
        EXPECT_TRUE(manager()->isReady());
        EXPECT_TRUE(manager()->isUpdateTaskRunning());
        EXPECT_TRUE(manager()->hasPopTask());
        EXPECT_EQ(manager()->getIncomingCount(), 1u);
        frame();
        // Started in the pop task's first step.
        EXPECT_EQ(manager()->getIncomingCount(), 0u);
        EXPECT_EQ(manager()->getRunningCount(), 1u);
        ASSERT_TRUE(runUntilFinished(request));
        EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSucceeded);
        ASSERT_TRUE(runUntil([] { return !manager()->isUpdateTaskRunning(); }));
        frame();
        EXPECT_FALSE(manager()->isReady());
        EXPECT_FALSE(manager()->hasPopTask());
        EXPECT_EQ(manager()->getRunningCount(), 0u);
        EXPECT_EQ(manager()->getSentCount(), 0u);
        EXPECT_EQ(manager()->getTransferSetSize(), 0u);
    }
}

TEST_F(QorNetworkHttpManagerTest, TwentyRunAtOnceAndTheRestWaitTheirTurn) {
    std::vector<QorNetworkHttpRequest::SPtr> requests;
    for (int i = 0; i < 21; ++i) {
        requests.push_back(get(server.url("/n?i=" + std::to_string(i))));
        ASSERT_TRUE(requests.back()->send());
    }
    frame();
    EXPECT_EQ(manager()->getRunningCount(), 20u);
    EXPECT_EQ(manager()->getIncomingCount(), 1u);
    ASSERT_TRUE(runUntilFinished(requests));
    for (const auto& request : requests) {
        EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSucceeded);
        EXPECT_EQ(bodyText(request), "ok");
    }
    EXPECT_EQ(server.getRequestCount(), 21u);
}

TEST_F(QorNetworkHttpManagerTest, SendingASentRequestAgainChangesNothing) {
    auto request = get(server.url("/plain"));
    ASSERT_TRUE(request->send());
    const auto* lines = request->getHeaderLines();
    EXPECT_FALSE(request->send());
    EXPECT_EQ(request->getHeaderLines(), lines);
    EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSent);
    ASSERT_TRUE(runUntilFinished(request));
    EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(server.getRequestCount(), 1u);
}

// A timed-out transfer stays with libcurl until its request goes or is sent again.
TEST_F(QorNetworkHttpManagerTest, TimedOutTransfersAreGivenUpWhenTheirRequestGoesOrIsResent) {
    server.setReply("/silent", silentReply());
    auto keeper = get(server.url("/silent"));
    keeper->setTimeout(0.0f);
    auto dropped = get(server.url("/silent"));
    dropped->setTimeout(0.2f);
    auto resent = get(server.url("/silent"));
    resent->setTimeout(0.2f);
    for (const auto& request : {keeper, dropped, resent}) ASSERT_TRUE(request->send());
    ASSERT_TRUE(runUntilFinished({dropped, resent}));
    EXPECT_EQ(dropped->getState(), QorNetworkHttpRequest::kStateFailed);
    EXPECT_EQ(resent->getState(), QorNetworkHttpRequest::kStateFailed);
    EXPECT_EQ(manager()->getTransferSetSize(), 3u);
    EXPECT_EQ(manager()->getRunningCount(), 3u);

    dropped.reset();
    EXPECT_EQ(manager()->getTransferSetSize(), 2u);
    EXPECT_EQ(manager()->getRunningCount(), 2u);

    resent->setUrl(server.url("/plain").c_str());
    // Long enough that a loaded machine cannot time the answered request out.
    resent->setTimeout(30.0f);
    ASSERT_TRUE(resent->send());
    EXPECT_FALSE(resent->isFinished());
    ASSERT_TRUE(runUntilFinished(resent));
    EXPECT_EQ(resent->getState(), QorNetworkHttpRequest::kStateSucceeded);
    EXPECT_EQ(bodyText(resent), "ok");
    EXPECT_FALSE(keeper->isFinished());
}

TEST_F(QorNetworkHttpManagerTest, ShutdownFinishesRequestsInFlightAsFailed) {
    server.setReply("/silent", silentReply());
    std::vector<QorNetworkHttpRequest::SPtr> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(get(server.url("/silent")));
        requests.back()->setTimeout(0.0f);
        ASSERT_TRUE(requests.back()->send());
    }
    ASSERT_TRUE(runUntil([&] { return server.getRequestCount() == 3; }));
    QorNetworkHttpManager::destroy();
    EXPECT_EQ(manager(), nullptr);
    for (const auto& request : requests) {
        EXPECT_TRUE(request->isFinished());
        EXPECT_EQ(request->getState(), QorNetworkHttpRequest::kStateFailed);
    }
    // The tasks end by themselves once the manager has gone.
    frame();
    frame();
    requests.clear();
}
