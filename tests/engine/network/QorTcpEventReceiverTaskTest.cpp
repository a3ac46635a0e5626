// The editor's remote mouse: events from a loopback channel move a cursor,
// reach the input engine as mouse input and, through it, the windows.

#include "engine/network/QorTcpEventReceiverTask.h"
#include "TestTcpListener.h"
#include "engine/runtime/QorSInputEng.h"

#include "tests/engine/window/WindowEngines.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using Receiver = QorTcpEventReceiverTask;
using MouseControl = QorKRVEditorEvent::Tcp::MouseControl;
using PointerEvent = QorSInputEng::PointerEvent;
using Delta = std::array<float, 3>;

class TcpEventReceiverTest : public WindowEngines {
protected:
    void SetUp() override {
        WindowEngines::SetUp();
        mInput = QorSInputEng::create();
        mReceiver = new Receiver(QorNetworkSockBase::SPtr(new QorNetworkSockBaseTCP()));
    }
    void TearDown() override {
        mReceiver.reset();
        QorSInputEng::destroy();
        WindowEngines::TearDown();
    }

    // Applies one event; the deltas of what reached the input engine.
    std::vector<Delta> apply(int32_t kind, float dx, float dy = 0.0f) {
        MouseControl record;
        record.mEventId = kind;
        record.mDeltaX = dx;
        record.mDeltaY = dy;
        mReceiver->applyMouseControl(&record);
        return takeDeltas();
    }
    std::vector<Delta> takeDeltas() {
        std::vector<PointerEvent> events;
        mInput->takePointerEvents(events);
        std::vector<Delta> deltas;
        for (const PointerEvent& e : events) deltas.push_back({e.movement[0], e.movement[1], e.movement[2]});
        mLast = events.empty() ? PointerEvent() : events.back();
        return deltas;
    }

    QorSInputEng* mInput = nullptr;
    QorTSharedPointer<Receiver> mReceiver;
    PointerEvent mLast;
};

TEST_F(TcpEventReceiverTest, MovesAddUpAndReportTheirDeltas) {
    EXPECT_EQ(apply(Receiver::kMove, 10), (std::vector<Delta>{{10, 0, 0}}));
    EXPECT_EQ(apply(Receiver::kMove, 5), (std::vector<Delta>{{5, 0, 0}}));
    EXPECT_EQ(mReceiver->getCursorPos()[0], 15.0f);
    EXPECT_EQ(mLast.kind, Receiver::kMove);
    EXPECT_EQ(mLast.position[0], 15);
}

TEST_F(TcpEventReceiverTest, TheCursorStaysOnScreenAndMovesOnFromTheEdge) {
    ASSERT_EQ(mGraphics->getScreenWidth(), 1920);
    ASSERT_EQ(mGraphics->getScreenHeight(), 1080);
    EXPECT_EQ(apply(Receiver::kMove, 5000, -5000), (std::vector<Delta>{{959, -539, 0}}));
    EXPECT_EQ(mReceiver->getCursorPos()[0], 959.0f);
    EXPECT_EQ(mReceiver->getCursorPos()[1], -539.0f);
    EXPECT_EQ(apply(Receiver::kMove, -10), (std::vector<Delta>{{-10, 0, 0}}));
    EXPECT_EQ(mReceiver->getCursorPos()[0], 949.0f);
    // A delta that is not a number leaves the cursor at an edge, not lost.
    apply(Receiver::kMove, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mReceiver->getCursorPos()[0], -959.0f);
}

TEST_F(TcpEventReceiverTest, WhileAButtonIsHeldDeltasCountFromThePress) {
    struct Step {
        int32_t kind;
        float dx;
        float delta;
    } steps[] = {{Receiver::kLeftDown, 0, 0}, {Receiver::kMove, 4, 4},  {Receiver::kMove, 4, 8},
                 {Receiver::kLeftUp, 0, 8},   {Receiver::kMove, 4, 12}, {Receiver::kMove, 4, 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.kind);
        EXPECT_EQ(apply(step.kind, step.dx), (std::vector<Delta>{{step.delta, 0, 0}}));
    }
}

TEST_F(TcpEventReceiverTest, WheelAndUnknownKindsPassWithoutMovingTheCursor) {
    apply(Receiver::kMove, 3);
    EXPECT_EQ(apply(Receiver::kWheel, 0, 120), (std::vector<Delta>{{0, 120, 0}}));
    EXPECT_EQ(mReceiver->getCursorPos()[0], 3.0f);
    EXPECT_EQ(mReceiver->getCursorPos()[1], 0.0f);
    EXPECT_EQ(apply(11, 50), (std::vector<Delta>{{0, 0, 0}}));
    EXPECT_EQ(mLast.kind, 11);
    EXPECT_EQ(mReceiver->getCursorPos()[0], 3.0f);
}

TEST_F(TcpEventReceiverTest, TheCursorSpriteAppearsWithTheFirstEventAndFollowsIt) {
    EXPECT_EQ(mReceiver->getCursorSprite(), nullptr);
    apply(Receiver::kMove, 30, 20);
    QorSOSprite* sprite = mReceiver->getCursorSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(drawListHolds(mRoot->findSceneGraph(), 0xFFFFFFFEu, sprite));
    auto quads = quadsOf(*sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].x, 8.0f);
    EXPECT_EQ(quads[0].y, -8.0f);
    EXPECT_EQ(quads[0].width, 16.0f);
    EXPECT_EQ(quads[0].height, 16.0f);
    EXPECT_EQ(sprite->mLocalMatrix.get(3, 0), 30.0f);
    EXPECT_EQ(sprite->mLocalMatrix.get(3, 1), 20.0f);
    apply(Receiver::kMove, 1);
    EXPECT_EQ(mReceiver->getCursorSprite(), sprite);
    EXPECT_EQ(sprite->mLocalMatrix.get(3, 0), 31.0f);
}

// Logs the left button as the window hears it.
class ButtonLog : public QorWnd::QorHandler {
public:
    void onLButtonDown(QorWnd*, const PointerEvent&, const float*) override { mLog.push_back("down"); }
    void onLButtonUp(QorWnd*, const PointerEvent&, const float*) override { mLog.push_back("up"); }
    std::vector<std::string> mLog;
};

std::string mouseMessage(int firstId, const std::vector<std::array<int, 3>>& events) {
    std::string text = R"({"Events":{)";
    int id = firstId;
    for (const auto& e : events) {
        if (id != firstId) text += ",";
        text += "\"" + std::to_string(id++) + R"(":{"EventName":"TcpMouseControl","Params":{"EventId":)" +
                std::to_string(e[0]) + R"(,"DeltaX":)" + std::to_string(e[1]) + R"(,"DeltaY":)" +
                std::to_string(e[2]) + "}}";
    }
    return text + R"(,"x":{"EventName":"Other"}}})";
}

TEST_F(TcpEventReceiverTest, ARemoteClickReachesTheWindowUnderTheCursorAndTheTaskEndsWithTheChannel) {
    auto* wnd = new QorWnd(nullptr); // the window tree owns it
    wnd->setRect(100, 50, 80, 40);
    QorTSharedPointer<ButtonLog> log(new ButtonLog());
    wnd->addHandler(log.get());
    mWindows->update();

    TestTcpListener listener;
    QorNetworkSockBase::SPtr socket(new QorNetworkSockBaseTCP());
    ASSERT_TRUE(socket->connect("127.0.0.1", listener.getPort()));
    ASSERT_TRUE(listener.accept());
    mReceiver = new Receiver(socket);
    socket.reset();

    ASSERT_TRUE(listener.send(mouseMessage(1, {{0, 100, 50}, {1, 0, 0}})));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(mReceiver->updateTree());
    EXPECT_TRUE(log->mLog.empty());
    mWindows->update();
    EXPECT_EQ(log->mLog, (std::vector<std::string>{"down"}));

    ASSERT_TRUE(listener.send(mouseMessage(3, {{3, 0, 0}})));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(mReceiver->updateTree());
    mWindows->update();
    EXPECT_EQ(log->mLog, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(mReceiver->getCursorPos()[0], 100.0f);

    listener.closeClient();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The receive that sees the close, then the end in the next frame.
    EXPECT_FALSE(mReceiver->updateTree());
    EXPECT_FALSE(mReceiver->getSocket()->isConnected());
    EXPECT_TRUE(mReceiver->updateTree());
}

} // namespace
