#include "game/event/chara/cEventCharaFade.h"

#include "game/work/cWorkGroup.h"
#include "tests/game/event/chara/EventCharaFixture.h"

#include <algorithm>

namespace {

struct EventCharaFade : EventCharaFixture {
    void SetUp() override {
        EventCharaFixture::SetUp();
        owner = makeChara();
        place(owner.get(), 100.0f, 0.0f);
        player = makePlayer(300.0f, 40.0f);
        fade = cEventCharaFade::createForOwner(owner.get());
    }
    void TearDown() override {
        fade.reset();
        player.reset();
        owner.reset();
        EventCharaFixture::TearDown();
    }
    float alpha() const { return fade->mModel.mSeq->mModColor.a; }

    QorTSharedPointer<TestEventChara> owner;
    cActWork::SPtr player;
    cEventCharaFade::SPtr fade;
};

TEST_F(EventCharaFade, MadeForAnOwnerOnLayerNineAsAnInvisibleBlackQuad) {
    QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(9);
    EXPECT_EQ(fade->mRootIndex, 9);
    EXPECT_EQ(fade->getParent(), root);
    EXPECT_EQ(root->getChildList().back().get(), fade.get());
    EXPECT_EQ(fade->mParentParams, root);
    EXPECT_EQ(fade->getTween().getChannel(QorTween::kScaleX), 240.0f);
    EXPECT_EQ(fade->getTween().getChannel(QorTween::kScaleY), 135.0f);
    const QorObjSeq* model = fade->mModel.mSeq;
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getSequenceId(), 0xE089ED93u); // "BlackBg"
    EXPECT_EQ(model->getDrawPriority(), 168);
    EXPECT_EQ(model->mModColor.r, 0.0f);
    EXPECT_EQ(model->mModColor.g, 0.0f);
    EXPECT_EQ(model->mModColor.b, 0.0f);
    EXPECT_EQ(model->mModColor.a, 0.0f);
    const auto& group = getGmkWorkGroup().getWorkList();
    EXPECT_TRUE(
        std::any_of(group.begin(), group.end(), [&](const auto& e) { return e.mWork == fade.get(); }));
    EXPECT_EQ(QorDTI::findByName("cEventCharaFade"), &cEventCharaFade::sMyDTI);
    EXPECT_EQ(cEventCharaFade::sMyDTI.getParent(), &cGmkWork::sMyDTI);
}

TEST_F(EventCharaFade, FollowsTheMidpointOfOwnerAndPlayerUntilOneIsGone) {
    frames(1);
    EXPECT_EQ(fade->getPos().x, 200.0f);
    EXPECT_EQ(fade->getPos().y, 20.0f);
    place(owner.get(), 160.0f, 0.0f);
    frames(1);
    EXPECT_EQ(fade->getPos().x, 230.0f);
    owner->end();
    owner.reset();
    frames(2);
    EXPECT_TRUE(fade->mOwner.isNull());
    player->getTween().setChannel(QorTween::kPositionX, 900.0f);
    frames(1);
    EXPECT_EQ(fade->getPos().x, 230.0f);
    EXPECT_EQ(fade->mEnd, 0);
}

TEST_F(EventCharaFade, FadeOutReachesHalfBlackAndHoldsIt) {
    fade->startFadeOut(30.0f);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0.5f / 30.0f);
    frames(29);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5f);
    frames(1);
    EXPECT_EQ(alpha(), 0.5f);
    frames(20);
    EXPECT_EQ(alpha(), 0.5f);
    // Restarts from 0: the shown alpha is not read back.
    fade->startFadeOut(30.0f);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0.5f / 30.0f);
    EXPECT_EQ(fade->mActionHash, calcNameHash("coActionFadeOut"));
    fade->startFadeIn(10.0f);
    frames(11);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(EventCharaFade, FadeInRightAfterConstructionStartsHalfBlack) {
    fade->startFadeIn(10.0f);
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0.45f);
    frames(10);
    EXPECT_EQ(alpha(), 0.0f);
}

TEST_F(EventCharaFade, ATimeOfZeroOrLessJumpsToTheEndValue) {
    struct Case {
        bool out;
        float time;
        float alpha;
    };
    for (const Case& c : {Case{true, 0.0f, 0.5f}, Case{true, -5.0f, 0.5f}, Case{false, 0.0f, 0.0f},
                          Case{false, -1.0f, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.out << " " << c.time);
        fade->mModel.mSeq->mModColor.a = 0.25f;
        if (c.out)
            fade->startFadeOut(c.time);
        else
            fade->startFadeIn(c.time);
        frames(1);
        EXPECT_EQ(alpha(), c.alpha);
    }
}

TEST_F(EventCharaFade, EndsAtItsNextStepWithoutFadingBack) {
    fade->startFadeOut(0.0f);
    frames(1);
    fade->requestEnd();
    frames(1);
    EXPECT_EQ(fade->mEnd, 1);
    EXPECT_EQ(alpha(), 0.5f);
}

} // namespace
