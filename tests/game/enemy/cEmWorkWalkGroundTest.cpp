#include "game/enemy/cEmWorkWalkGround.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ground whose top face is at y = 32.
const std::vector<std::string> kGround = {
    "..........", //
    "..........", //
    "..........", //
    "##########", //
    "##########", //
};

class Walker : public cEmWorkWalkGround {
public:
    void onLand() override { ++landings; }
    int landings = 0;
};

struct WalkGround : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        stage.reset();
        EnemyFixture::TearDown();
    }
    QorTSharedPointer<Walker> makeWalker(float y, uint8_t grounded) {
        QorTSharedPointer<Walker> walker(new Walker());
        place(walker.get(), 40.0f, y);
        walker->initWalkGround({0, 16, 32, 32}, grounded);
        return walker;
    }
    static float y(cWork* work) { return work->getPos().y; }

    QorTSharedPointer<TestChipMap> map{new TestChipMap(kGround, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(WalkGround, ASecondSetUpChangesNothing) {
    QorTSharedPointer<Walker> walker = makeWalker(32.0f, 0);
    const int32_t contexts = walker->getContextCount();
    walker->initWalkGround({0, 0, 8, 8}, 1);
    EXPECT_FALSE(walker->isOnGround());
    EXPECT_EQ(walker->getContextCount(), contexts);
    EXPECT_EQ(walker->mWalkFlags, uint32_t(cEmWorkWalkGround::kWalkSetUp));
}

TEST_F(WalkGround, WithoutFloorItFallsFromTheFirstFrameAndLandsOnTheTerrain) {
    QorTSharedPointer<Walker> walker = makeWalker(200.0f, 1);
    EXPECT_TRUE(walker->isOnGround()) << "as asked, until the first frame";
    walker->update();
    EXPECT_FALSE(walker->isOnGround());
    EXPECT_FLOAT_EQ(y(walker.get()), 200.0f - 0.375f);
    walker->update();
    EXPECT_FLOAT_EQ(y(walker.get()), 200.0f - 1.5f);
    int frame = 2;
    while (y(walker.get()) > 32.0f && frame < 100) {
        EXPECT_EQ(walker->landings, 0);
        walker->update();
        ++frame;
    }
    EXPECT_EQ(y(walker.get()), 32.0f);
    EXPECT_EQ(walker->landings, 1);
    EXPECT_TRUE(walker->isOnGround());
    EXPECT_FALSE(walker->hasTween(QorTween::kPositionY)) << "the fall is removed on landing";
    EXPECT_EQ(walker->getPendingVelocity(QorTween::kPositionY), cWork::kNoVelocity);
    walker->update();
    EXPECT_EQ(walker->landings, 1) << "told only when the bit rises";
}

TEST_F(WalkGround, WithoutGravityItFloatsAndTouchingSetsOnlyTheGroundedBit) {
    QorTSharedPointer<Walker> walker = makeWalker(200.0f, 0);
    walker->setNoGravity(true);
    for (int frame = 0; frame < 3; ++frame) walker->update();
    EXPECT_EQ(y(walker.get()), 200.0f);
    EXPECT_FALSE(walker->hasTween(QorTween::kPositionY));

    place(walker.get(), 40.0f, 36.0f);
    walker->setTweenVelocity(QorTween::kPositionY, -8.0f, FLT_MAX);
    walker->update();
    EXPECT_TRUE(walker->isOnGround());
    EXPECT_EQ(walker->landings, 0);
    EXPECT_TRUE(walker->hasTween(QorTween::kPositionY)) << "the y motion is left alone";
}

TEST_F(WalkGround, LandingKeepsAnUpwardMotionAndRemovesADownwardOne) {
    struct Case {
        const char* what;
        float velocity;
        bool kept;
    };
    for (const Case& c : {Case{"moving up", 5.0f, true}, Case{"a knock-back downwards", -3.0f, false}}) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<Walker> walker = makeWalker(32.0f, 0);
        walker->getTween().setMotion(QorTween::kPositionY, c.velocity, 0.0f, FLT_MAX);
        // The motion is there, but does not carry the walker off the floor.
        walker->getTween().setVelocityFactor(QorTween::kPositionY, 0.0f);
        walker->mPendingVelocities[QorTween::kPositionY] = 2.0f;
        walker->update();
        EXPECT_TRUE(walker->isOnGround());
        EXPECT_EQ(walker->landings, 1);
        EXPECT_EQ(walker->hasTween(QorTween::kPositionY), c.kept);
        EXPECT_EQ(walker->getPendingVelocity(QorTween::kPositionY), c.kept ? 2.0f : cWork::kNoVelocity);
    }
}

} // namespace
