#include "game/hud/cHudWorkAcceleration.h"

#include "tests/game/hud/HudFixture.h"

#include <cmath>
#include <string>

namespace {

using AccelerationPiece = QorTSharedPointer<cHudWorkAcceleration>;

class Acceleration : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleAccelerationLayout();
        addSequenceResource(tools::kSampleAccelerationKey, layout);
        accel = addTopLevel(new cHudWorkAcceleration);
    }

    static uint32_t hashOf(const char* name) { return calcNameHash(name); }
    float loopScale(uint32_t i) const { return accel->mLoopSeq[i]->mSpeed; }

    AccelerationPiece accel;
};

TEST_F(Acceleration, TheLayoutShowsAndTheLoopsWait) {
    EXPECT_EQ(cHudWorkAcceleration::sMyDTI.getParent(), &cHudWork::sMyDTI);
    EXPECT_EQ(accel->mLayoutSeq->getSequenceId(), hashOf("加速ループ上下レイアウト"));
    EXPECT_EQ(accel->mLayoutSeq->getDrawPriority(), 224);
    for (const auto& corner : accel->mCornerNode) EXPECT_NE(corner.get(), nullptr);
    for (const QorObjSeq::SPtr& loop : accel->mLoopSeq) {
        EXPECT_EQ(loop->getResourceKey(), 0x384A4BA4u);
        EXPECT_EQ(loop->getDrawPriority(), 224);
        EXPECT_EQ(loop->getEmissionSpace(), accel.get());
        EXPECT_EQ(loop->getSequenceId(), 0u);
    }
}

TEST_F(Acceleration, TheDirectionPicksTheTiltTheLoopsAndTheirCorners) {
    struct Row {
        uint8_t direction;
        float sign;
        const char* upper;
        const char* lower;
        const char* upperCorner;
        const char* lowerCorner;
    };
    const Row rows[] = {
        {1, -1.0f, "加速ループ上_左右", "加速ループ下_左右", "加速ループ_左上", "加速ループ_左下"},
        {0, 1.0f, "加速ループ上_右左", "加速ループ下_右左", "加速ループ_右上", "加速ループ_右下"},
        {2, 1.0f, "加速ループ上_右左", "加速ループ下_右左", "加速ループ_右上", "加速ループ_右下"},
        {3, 1.0f, "加速ループ上_右左", "加速ループ下_右左", "加速ループ_右上", "加速ループ_右下"},
        // Above the table: the right-hand loops and their sign.
        {9, 1.0f, "加速ループ上_右左", "加速ループ下_右左", "加速ループ_右上", "加速ループ_右下"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.direction));
        accel->startAccel(0.4f, row.direction);
        EXPECT_EQ(accel->mAngleSign, row.sign);
        const QorMatrix& tilt = accel->mLayoutSeq->mLocalMatrix;
        EXPECT_NEAR(tilt.get(0, 1), std::sin(0.4f * row.sign), 1e-6f);
        EXPECT_NEAR(tilt.get(0, 0), std::cos(0.4f), 1e-6f);
        const char* const names[2] = {row.upper, row.lower};
        const char* const corners[2] = {row.upperCorner, row.lowerCorner};
        for (uint32_t i = 0; i < 2; ++i) {
            const QorObjSeq& loop = *accel->mLoopSeq[i];
            EXPECT_EQ(loop.getSequenceId(), hashOf(names[i])) << i;
            EXPECT_EQ(loop.mParentParams, accel->mLayoutSeq->findNode(hashOf(corners[i]))) << i;
            EXPECT_EQ(loop.mVisible, 1) << i;
        }
    }
    // Untilted, not turned by 0.
    accel->startAccel(0.0f, 1);
    EXPECT_TRUE(accel->mLayoutSeq->mLocalMatrix.isIdentity());
}

TEST_F(Acceleration, TheLoopsStartAtTwiceTheirSpeedAndSettle) {
    accel->startAccel(0.2f, 0);
    EXPECT_EQ(loopScale(0), 2.0f);
    step();
    EXPECT_NEAR(loopScale(0), 1.0f + 14.0f / 15.0f, 1e-5f);
    EXPECT_NEAR(loopScale(1), 1.0f + 14.0f / 15.0f, 1e-5f);
    step(14);
    EXPECT_EQ(loopScale(0), 1.0f);
    step(5);
    EXPECT_EQ(loopScale(0), 1.0f);
    EXPECT_EQ(loopScale(1), 1.0f);

    accel->startAccel(0.2f, 0);
    step(7);
    ASSERT_GT(loopScale(0), 1.0f);
    // A new start during the easing begins it again from twice the speed.
    accel->startAccel(0.2f, 1);
    EXPECT_EQ(loopScale(0), 2.0f);
    step();
    EXPECT_NEAR(loopScale(1), 1.0f + 14.0f / 15.0f, 1e-5f);
}

} // namespace
