// The editor link's TCP client socket against a loopback listener.

#include "engine/network/QorNetworkSockBase.h"
#include "TestHttpServer.h"
#include "TestTcpListener.h"
#include "engine/platform/Socket.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Receives until the condition holds (or a few seconds pass); the sizes of
// the receives that returned bytes.
std::vector<int32_t> receiveUntil(QorNetworkSockBase& socket, const std::function<bool(int32_t)>& done) {
    std::vector<int32_t> sizes;
    char buffer[QorNetworkSockBase::kReceiveSize];
    int32_t total = 0;
    for (int i = 0; i < 500 && !done(total); ++i) {
        const int32_t count = socket.receive(buffer);
        if (count > 0) {
            sizes.push_back(count);
            total += count;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return sizes;
}

TEST(QorNetworkSockBaseTest, ADottedAddressIsUsedAsItStandsAndANameIsLookedUp) {
    TestTcpListener listener;
    QorNetworkSockBaseTCP dotted;
    const uint32_t lookups = platform::getHostLookupCount();
    ASSERT_TRUE(dotted.connect("127.0.0.1", listener.getPort()));
    EXPECT_EQ(platform::getHostLookupCount(), lookups);
    EXPECT_TRUE(dotted.isConnected());

    QorNetworkSockBaseTCP named;
    ASSERT_TRUE(named.connect("localhost", listener.getPort()));
    EXPECT_EQ(platform::getHostLookupCount(), lookups + 1);
    EXPECT_TRUE(named.isConnected() && named.isOpen());

    platform::SocketAddress address;
    EXPECT_FALSE(QorNetworkSockBase::resolve(address, "no-such-host.invalid", 1));
    EXPECT_FALSE(QorNetworkSockBase::resolve(address, nullptr, 1));
}

TEST(QorNetworkSockBaseTest, AConnectWhereNothingListensFailsAndLeavesTheSocketClosed) {
    QorNetworkSockBaseTCP socket;
    EXPECT_FALSE(socket.connect("127.0.0.1", TestHttpServer::findClosedPort()));
    EXPECT_FALSE(socket.isConnected());
    EXPECT_FALSE(socket.isOpen());
    char buffer[QorNetworkSockBase::kReceiveSize];
    EXPECT_EQ(socket.receive(buffer), 0);
}

TEST(QorNetworkSockBaseTest, APeerThatNeverAnswersTheConnectIsGivenUpAfterTheTimeOut) {
    // A listener whose accept queue is full drops further connection requests.
    TestTcpListener listener(0);
    std::vector<std::unique_ptr<QorNetworkSockBaseTCP>> queued;
    getEngineSettings().editorConnectTimeout = 0.2f;
    for (int i = 0; i < 8; ++i) {
        queued.emplace_back(new QorNetworkSockBaseTCP());
        if (!queued.back()->connect("127.0.0.1", listener.getPort())) break;
    }
    getEngineSettings().editorConnectTimeout = QorEngineSettings().editorConnectTimeout;
    EXPECT_FALSE(queued.back()->isConnected());
    EXPECT_FALSE(queued.back()->isOpen());
}

TEST(QorNetworkSockBaseTest, ReceivesReturnWhatArrivedAndNoticeTheEnd) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "close");
        TestTcpListener listener;
        QorNetworkSockBaseTCP socket;
        ASSERT_TRUE(socket.connect("127.0.0.1", listener.getPort()));
        ASSERT_TRUE(listener.accept());
        char buffer[QorNetworkSockBase::kReceiveSize];
        EXPECT_EQ(socket.receive(buffer), 0);
        EXPECT_TRUE(socket.isConnected());

        ASSERT_TRUE(listener.send(std::string(12000, 'x')));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(receiveUntil(socket, [](int32_t total) { return total >= 12000; }),
                  (std::vector<int32_t>{5120, 5120, 1760}));
        EXPECT_TRUE(socket.isConnected());

        if (reset)
            listener.resetClient();
        else
            listener.closeClient();
        receiveUntil(socket, [&](int32_t) { return !socket.isConnected(); });
        EXPECT_FALSE(socket.isConnected());
        EXPECT_EQ(socket.receive(buffer), 0);
    }
}

} // namespace
