#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorDTI.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "tests/game/event/EventSystemFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A shutter of the gimmick group with its own identifier that records the
// requests it is sent and stands still when told.
class RecordingShutter : public cGmkShutterWork {
public:
    explicit RecordingShutter(int32_t id) : cGmkShutterWork(0, 0, 0, 0, 0), id(id) {}
    int32_t getShutterId() override { return id; }
    void requestOpen(const Request& request) override { requests.push_back({true, request.immediate}); }
    void requestClose(const Request& request) override { requests.push_back({false, request.immediate}); }
    bool isStill() override { return still; }

    struct Sent {
        bool open;
        uint8_t immediate;
        bool operator==(const Sent&) const = default;
    };
    int32_t id;
    bool still = true;
    std::vector<Sent> requests;
};

EvCMD shutterCommand(int32_t code, float id, float atOnce = 0.0f) {
    return EvCMD(code, 0, 0, 0, id, atOnce);
}

struct EventShutterCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        system = boot();
        shutters.emplace_back(new RecordingShutter(3));
        shutters.emplace_back(new RecordingShutter(-2));
    }
    RecordingShutter& shutter(size_t index) { return *shutters[index]; }

    cEventSystemTask* system = nullptr;
    std::vector<QorTSharedPointer<RecordingShutter>> shutters;
};

TEST_F(EventShutterCommands, OpenAndCloseAskTheShutterOfTheTruncatedIdAtOnceWhenWord4IsNot0) {
    EXPECT_EQ(framesToRun({shutterCommand(EventCommand::SHUTTER_OPEN, 3.9f, 0.0f),
                           shutterCommand(EventCommand::SHUTTER_OPEN, 3.0f, 1.0f),
                           shutterCommand(EventCommand::SHUTTER_CLOSE, -2.7f, -0.5f),
                           shutterCommand(EventCommand::SHUTTER_CLOSE, -2.0f, 0.0f),
                           shutterCommand(EventCommand::SHUTTER_OPEN, 5.0f, 1.0f)}),
              0);
    using Sent = RecordingShutter::Sent;
    EXPECT_EQ(shutter(0).requests, (std::vector<Sent>{{true, 0}, {true, 1}}));
    EXPECT_EQ(shutter(1).requests, (std::vector<Sent>{{false, 1}, {false, 0}}));

    // A nested list opens too: the state lasts.
    submit({waitFrame(2)});
    frame();
    Request nested;
    nested.priority = -1;
    submit({shutterCommand(EventCommand::SHUTTER_OPEN, 3.0f, 1.0f)}, nested);
    frame();
    EXPECT_EQ(shutter(0).requests.size(), 3u);
}

TEST_F(EventShutterCommands, WaitShutterHoldsWhileTheShutterMovesButNotForAnUnknownIdOrASkip) {
    EXPECT_EQ(framesToRun({shutterCommand(EventCommand::WAIT_SHUTTER, 3.0f)}), 0);
    shutter(0).still = false;
    EXPECT_EQ(framesToRun({shutterCommand(EventCommand::WAIT_SHUTTER, 7.0f)}), 0) << "no shutter 7";

    submit({shutterCommand(EventCommand::WAIT_SHUTTER, 3.5f)});
    frame(4);
    EXPECT_TRUE(isEventRunning());
    shutter(0).still = true;
    frame();
    EXPECT_FALSE(isEventRunning());

    shutter(0).still = false;
    submit({shutterCommand(EventCommand::WAIT_SHUTTER, 3.0f)});
    frame(2);
    system->startSkipEvent();
    frame(2);
    EXPECT_FALSE(isEventRunning()) << "a skip does not wait";
}

} // namespace
