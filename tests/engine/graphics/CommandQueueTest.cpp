#include "engine/graphics/QorGraCmd.h"
#include "engine/graphics/QorSGraEng.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using QorGraCmd::Cmd;
using QorGraCmd::QorCmdBuffer;

struct Recorded {
    uint32_t code, size, offset;
    bool operator==(const Recorded&) const = default;
};

std::vector<Recorded> contents(const QorCmdBuffer& buffer) {
    std::vector<Recorded> out;
    buffer.forEach([&](const Cmd& c, uint32_t offset) { out.push_back({c.mCode, c.mSize, offset}); });
    return out;
}

// A record that counts its destructions, standing in for records that own data.
int gCountedAlive = 0;
struct CmdCounted : Cmd {
    CmdCounted() : Cmd(99, sizeof(CmdCounted)) { ++gCountedAlive; }
    CmdCounted(const CmdCounted& other) : Cmd(other) { ++gCountedAlive; }
    ~CmdCounted() override { --gCountedAlive; }
    char mOdd[3] = {}; // a size that is not a multiple of 8
};

struct RecordingImpl : QorSGraEng::QorImpl {
    explicit RecordingImpl(std::vector<uint32_t>& codes) : mCodes(codes) {}
    void runCommand(Cmd& cmd) override { mCodes.push_back(cmd.mCode); }
    std::vector<uint32_t>& mCodes;
};

} // namespace

TEST(CommandBuffer, SceneRecordsCarryTheirCodesAndSizesOnEightByteBoundaries) {
    QorCmdBuffer buffer(1024, QorSGraEng::kClosingRoom);
    ASSERT_TRUE(buffer.push(QorSGraEng::CmdInit()));
    ASSERT_TRUE(buffer.push(CmdCounted()));
    ASSERT_TRUE(buffer.push(QorSGraEng::CmdBeginScene()));
    ASSERT_TRUE(buffer.push(QorSGraEng::CmdEndScene()));
    ASSERT_TRUE(buffer.push(QorSGraEng::CmdFlip()));
    const std::vector<Recorded> expected = {{0, 24, 0}, {99, 24, 24}, {1, 16, 48}, {2, 16, 64}, {4, 16, 80}};
    EXPECT_EQ(contents(buffer), expected);
    EXPECT_EQ(QorSGraEng::CmdInit().mDeviceSetup, 0x20000000u);
}

TEST(CommandBuffer, ARecordEndingExactlyAtTheEndOfItsRoomIsRefused) {
    // No reserved room: an ordinary record ending exactly at the capacity (24 +
    // 16 = 40) is refused, while a closing record ending there is taken.
    QorCmdBuffer plain(40, 0);
    EXPECT_TRUE(plain.push(QorSGraEng::CmdInit()));
    EXPECT_FALSE(plain.push(QorSGraEng::CmdBeginScene()));
    EXPECT_EQ(plain.getUsed(), 24u);
    EXPECT_TRUE(plain.push(QorSGraEng::CmdFlip()));
    EXPECT_EQ(plain.getUsed(), 40u);
    EXPECT_EQ(plain.getDroppedCount(), 1u);

    // Room kept for the closing pair: an ordinary record may not reach into it,
    // so end-scene and flip still fit after the buffer has filled up.
    QorCmdBuffer frame(64, QorSGraEng::kClosingRoom);
    EXPECT_TRUE(frame.push(QorSGraEng::CmdBeginScene()));
    EXPECT_FALSE(frame.push(QorSGraEng::CmdBeginScene()));
    EXPECT_TRUE(frame.push(QorSGraEng::CmdEndScene()));
    EXPECT_TRUE(frame.push(QorSGraEng::CmdFlip()));
    EXPECT_TRUE(frame.push(QorSGraEng::CmdFlip()));
    EXPECT_EQ(frame.getUsed(), 64u);
    EXPECT_FALSE(frame.push(QorSGraEng::CmdFlip()));
    EXPECT_EQ(frame.getDroppedCount(), 2u);
}

TEST(CommandBuffer, RecordsAreDestroyedOnceWhetherExecutedOrNot) {
    {
        QorCmdBuffer executed(256, 0);
        executed.push(CmdCounted());
        executed.push(CmdCounted());
        EXPECT_EQ(gCountedAlive, 2);
        int runs = 0;
        executed.execute([&](Cmd&) { ++runs; });
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(gCountedAlive, 0);
        // An executed buffer takes nothing more.
        EXPECT_FALSE(executed.push(CmdCounted()));
    }
    {
        QorCmdBuffer dropped(256, 0);
        dropped.push(CmdCounted());
    }
    EXPECT_EQ(gCountedAlive, 0);
}

struct CommandQueueFixture : ::testing::Test {
    void SetUp() override {
        graphics = QorSGraEng::create();
        graphics->setImplementation(std::make_unique<RecordingImpl>(codes));
    }
    void TearDown() override { QorSGraEng::destroy(); }
    QorSGraEng* graphics = nullptr;
    std::vector<uint32_t> codes;
};

TEST_F(CommandQueueFixture, SubmittedBufferRunsThroughTheBackEndInOrder) {
    graphics->beginCommandBuffer();
    EXPECT_EQ(graphics->getCurrentBuffer()->getCapacity(), 4194304u);
    graphics->pushCmd(QorSGraEng::CmdInit());
    graphics->pushCmd(QorSGraEng::CmdBeginScene());
    graphics->pushCmd(QorSGraEng::CmdEndScene());
    graphics->pushCmd(QorSGraEng::CmdFlip());
    ASSERT_TRUE(graphics->submitCommandBuffer());
    graphics->executeCommands();
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 1, 2, 4}));
    graphics->waitForExecution(); // set: returns at once

    // The next frame records into a fresh buffer.
    graphics->beginCommandBuffer();
    graphics->pushCmd(QorSGraEng::CmdFlip());
    ASSERT_TRUE(graphics->submitCommandBuffer());
    graphics->executeCommands();
    EXPECT_EQ(codes, (std::vector<uint32_t>{0, 1, 2, 4, 4}));
}

TEST_F(CommandQueueFixture, NothingIsHandedOverWhileStopping) {
    graphics->beginCommandBuffer();
    graphics->pushCmd(QorSGraEng::CmdFlip());
    graphics->setStop(true);
    EXPECT_FALSE(graphics->submitCommandBuffer());
    EXPECT_TRUE(codes.empty());
}
