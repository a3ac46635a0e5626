// An event character driven through the event commands: booted by its kind
// code, sent "move" and waited on with WAIT_WORK_STATUS "wait".

#include "engine/core/QorNameHash.h"
#include "game/event/chara/cEventCharaBase.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/EventSystemFixture.h"

#include <algorithm>

namespace {

EvCMD actionWork(uint32_t number, const char* name, float value) {
    EvCMD command(EventCommand::ACTION_WORK, int32_t(number), 0, 0, value);
    command.setWord(1, calcNameHash(name));
    return command;
}

EvCMD waitWorkStatus(uint32_t number, const char* status) {
    EvCMD command(EventCommand::WAIT_WORK_STATUS, int32_t(number));
    command.setWord(1, calcNameHash(status));
    return command;
}

struct EventCharaCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        QorDTI::buildTree();
        system = boot();
    }
    cEventSystemTask* system = nullptr;
};

TEST_F(EventCharaCommands, AnEventBootsACharacterWalksItAndWaitsForItsWait) {
    constexpr uint32_t kNumber = 3;
    // Position (200, 100, 0), an unread value, creation values (0, 1, 0, 0):
    // facing left from the start. The character takes "move" in the frame
    // of the request, after the event: the wait frame lets it leave "wait".
    const int frames =
        framesToRun({EvCMD(EventCommand::BOOT_WORK, int32_t(kNumber), 6, 0x4A, 200.0f, 100.0f, 0.0f, 0.0f,
                           0.0f, 1.0f, 0.0f, 0.0f),
                     actionWork(kNumber, "move", -90.0f), waitFrame(1.0f), waitWorkStatus(kNumber, "wait")});
    auto* chara = dynamic_cast<cEventCharaBase*>(system->findWork(kNumber));
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->getParent(), scene->mContext.getTaskRoot(2));
    const auto& group = getGmkWorkGroup().getWorkList();
    EXPECT_TRUE(std::any_of(group.begin(), group.end(), [&](const auto& e) { return e.mWork == chara; }));
    EXPECT_EQ(chara->mFlips[0], 1);
    EXPECT_EQ(chara->getPos().x, 110.0f);
    EXPECT_EQ(chara->getEventStatus(), calcNameHash("wait"));
    // The walk's 30 frames, then the one in which the list sees "wait".
    EXPECT_EQ(frames, 31);
}

} // namespace
