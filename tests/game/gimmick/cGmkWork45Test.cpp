#include "game/gimmick/cGmkWork45.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cTaskCamera.h"
#include "tests/game/gimmick/GimmickFixture.h"

namespace {

struct Butterflies : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        picture = loadGimmickPicture(tools::makeSampleButterflyWriter(), tools::kSampleButterflyKey);
        application->reseed(1);
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        picture.reset();
        GimmickFixture::TearDown();
    }
    // Made at (kX, kY) with the mode in its user word, and stepped once.
    QorTSharedPointer<cGmkWork45> make(int32_t look, int32_t mirror, uint32_t mode) {
        QorTSharedPointer<cGmkWork45> butterfly(new cGmkWork45(look, mirror, 0, 0, 7));
        place(butterfly.get(), kX, kY);
        butterfly->mUserWord = mode;
        add(butterfly.get());
        return butterfly;
    }

    static constexpr float kX = 100.0f, kY = 50.0f;
    QorResObjSeq::SPtr picture;
};

TEST_F(Butterflies, TheFirstValueChoosesTheLookAndTheSecondMirrors) {
    struct Case {
        int32_t look;
        const char* sequence;
        int32_t priority;
    };
    const Case cases[] = {{0, "Butterfly_01", 5}, {1, "Butterfly_02", 6}, {2, "Butterfly_03", 4},
                          {3, nullptr, 0},         {-1, nullptr, 0},        {9, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        QorTSharedPointer<cGmkWork45> butterfly = make(c.look, c.look == 1 ? 1 : 0, 0);
        EXPECT_EQ(butterfly->mWorkType, 80);
        EXPECT_EQ(butterfly->mNodeType, 0u) << "placed butterflies keep tag 0";
        EXPECT_EQ(butterfly->mFlips[0], c.look == 1 ? 1 : 0);
        ASSERT_NE(butterfly->mPicture.mSeq, nullptr);
        EXPECT_EQ(butterfly->mPicture.mSeq->getDrawPriority(), c.priority);
        EXPECT_EQ(butterfly->mPicture.mSeq->getSequenceId(), c.sequence ? calcNameHash(c.sequence) : 0u);
    }
    // An invisible butterfly still drifts with the view.
    QorTSharedPointer<cGmkWork45> hidden = make(3, 0, 0);
    frames(1);
    camera->mPos = {kX + 100.0f, kY, 0.0f};
    frames(2);
    EXPECT_NEAR(hidden->getPos().x, kX + 100.0f * cGmkWork45::kNearFactor, 1e-3f);
}

TEST_F(Butterflies, OnlyXFollowsTheCameraAtTheModesFactor) {
    struct Case {
        uint32_t mode;
        float factor;
    };
    const Case cases[] = {{0, 0.14999998f}, {2, 0.33999997f}, {1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        camera->mPos = {kX, kY, 0.0f};
        QorTSharedPointer<cGmkWork45> butterfly = make(0, 0, c.mode);
        frames(2);
        EXPECT_FLOAT_EQ(butterfly->getPos().x, kX) << "the camera at the start x";
        camera->mPos = {kX + 200.0f, kY - 300.0f, 0.0f};
        frames(2);
        EXPECT_FLOAT_EQ(butterfly->getPos().x, kX + 200.0f * c.factor);
        EXPECT_FLOAT_EQ(butterfly->getPos().y, kY) << "vertical scrolling leaves it alone";
        camera->mPos = {kX - 100.0f, kY, 0.0f};
        frames(1);
        EXPECT_FLOAT_EQ(butterfly->getPos().x, kX - 100.0f * c.factor);
        butterfly->requestDestroy();
        frames(1);
    }
}

TEST_F(Butterflies, NeighboursStartTheirWingBeatsAtDifferentTimes) {
    QorTSharedPointer<cGmkWork45> first = make(0, 0, 1), second = make(0, 0, 1);
    frames(1);
    const float a = first->mPicture.mSeq->getPlayer()->mTime, b = second->mPicture.mSeq->getPlayer()->mTime;
    EXPECT_NE(a, b);
    for (float t : {a, b}) {
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 16.0f + 1.0f) << "a start in [0, 16] and at most a frame played";
    }
}

TEST_F(Butterflies, TheBlinkColoursThePictureButNotItsAlpha) {
    QorTSharedPointer<cGmkWork45> butterfly = make(0, 0, 0);
    butterfly->mPicture.mSeq->mModColor.a = 0.5f;
    cGmkWork::broadcastBlinkColor({0.2f, 0.4f, 0.6f, 0.9f});
    const QorColor& colour = butterfly->mPicture.mSeq->mModColor;
    EXPECT_EQ(colour, (QorColor{0.2f, 0.4f, 0.6f, 0.5f}));
}

} // namespace
