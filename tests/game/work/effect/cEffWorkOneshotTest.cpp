#include "game/work/effect/cEffWorkOneshot.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <numbers>

namespace {

using Oneshot = EffectFixture;
using OneshotParams = Eff::OneShot::cEffWorkOneshot::CreateParams;

constexpr uint32_t kOneshotResource = 0x0E5A0107u;
const tools::SampleEffectResource kOneshotPictures{
    "Test/Oneshot", kOneshotResource, 0x40a0ffffu, 8.0f, {"一発"}};

OneshotParams oneshotParams(int32_t endMode = 0) {
    OneshotParams params;
    params.resource = kOneshotResource;
    params.sequence = calcNameHash("一発");
    params.endMode = endMode;
    return params;
}

// Updates until the effect leaves the tree (at most 100); -1 if it stays.
int updatesUntilDetached(EffectFixture& fixture, cWork* effect) {
    for (int update = 1; update <= 100; ++update) {
        fixture.frame();
        if (!effect->getParent()) return update;
    }
    return -1;
}

TEST_F(Oneshot, ItShowsItsSequenceScaledAndTurnedAtThePointWithoutAShaderSet) {
    load(kOneshotPictures);
    OneshotParams params = oneshotParams();
    params.position = {10.0f, 20.0f, 3.0f};
    params.scale = {2.0f, 2.0f, 1.0f};
    params.rotationZ = std::numbers::pi_v<float> / 2.0f;
    params.drawPriority = 150;
    params.reserved[2] = 77;
    QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect = Eff::createOneshot(params);
    EXPECT_EQ(effect->getDTI(), &cEffWork::sMyDTI);
    EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
    EXPECT_EQ(effect->mActionHash, calcNameHash("co_playEnd"));
    EXPECT_EQ(effect->mParams.reserved[2], 77u);
    const math::Vector3 at = effect->getPos();
    EXPECT_EQ(at.x + at.y + at.z, 33.0f);
    EXPECT_EQ(at.y, 20.0f);
    QorObjSeq* seq = sequenceOf(effect.get());
    ASSERT_EQ(seq, effect->mSeq.mSeq);
    EXPECT_EQ(seq->getResourceKey(), kOneshotResource);
    EXPECT_EQ(seq->getDrawPriority(), 150);
    frame();
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("一発"));
    EXPECT_NE(seq->getPlayer(), nullptr);
    EXPECT_EQ(rootShaderSet(seq), nullptr) << "it keeps its resource's own shaders";
    // Doubled and a quarter turn: x maps onto y and y onto -x.
    const QorMatrix& local = effect->mLocalMatrix;
    EXPECT_NEAR(local.get(0, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(local.get(0, 1), 2.0f, 1e-5f);
    EXPECT_NEAR(local.get(1, 0), -2.0f, 1e-5f);
    EXPECT_EQ(local.get(2, 2), 1.0f);
    EXPECT_EQ(local.get(3, 0), 10.0f);
    EXPECT_EQ(local.get(3, 1), 20.0f);
    EXPECT_EQ(local.get(3, 2), 3.0f);
}

TEST_F(Oneshot, EndModesZeroAndOnePlayOnceOthersEndUndrawn) {
    load(kOneshotPictures);
    struct Case {
        int32_t endMode;
        bool plays;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{5, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.endMode);
        QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect =
            Eff::createOneshot(oneshotParams(c.endMode));
        QorObjSeq* seq = effect->mSeq.mSeq;
        bool drawn = false;
        int ended = 0;
        for (int update = 1; update <= 100 && !ended; ++update) {
            frame();
            drawn = drawn || seq->getPlayer();
            if (effect->mEnd) ended = update;
        }
        EXPECT_EQ(drawn, c.plays);
        if (c.plays) {
            // It ends in the update its twelve-frame animation is seen finished.
            EXPECT_GE(ended, int(tools::kSampleEffectFrames));
            EXPECT_LE(ended, int(tools::kSampleEffectFrames) + 2);
        } else {
            EXPECT_EQ(effect->mEnd, 1);
        }
        EXPECT_EQ(updatesUntilDetached(*this, effect.get()), 1);
    }
    // Ended from the start, it is detached at its first update.
    QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> undrawn = Eff::createOneshot(oneshotParams(5));
    EXPECT_EQ(undrawn->mEnd, 1);
    EXPECT_EQ(updatesUntilDetached(*this, undrawn.get()), 1);
}

TEST_F(Oneshot, AMissingSequenceOrResourceEndsAtTheFirstUpdate) {
    load(kOneshotPictures);
    OneshotParams noSequence = oneshotParams();
    noSequence.sequence = calcNameHash("無い");
    OneshotParams noResource = oneshotParams();
    noResource.resource = 0x0E5A0108u;
    for (const OneshotParams& params : {noSequence, noResource}) {
        QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect = Eff::createOneshot(params);
        frame();
        EXPECT_EQ(effect->mEnd, 1);
        EXPECT_EQ(updatesUntilDetached(*this, effect.get()), 1);
    }
}

} // namespace
