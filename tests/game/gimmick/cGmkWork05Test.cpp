#include "game/gimmick/cGmkWork05.h"

#include "engine/scene/QorObjAdjust.h"
#include "game/app/GameParamTables.h"
#include "game/debug/cParamTable.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using GmkWork05::Pieces::cEffGmk05Pieces;

// Falls 4 units a frame onto whatever solid box lies below, as a player work.
class CrumbleStander : public cActWork {
public:
    CrumbleStander(float x, float y) {
        setMaxSpeed(0.0f, 0.0f, 0.0f);
        mTween.setChannel(QorTween::kPositionX, x);
        mTween.setChannel(QorTween::kPositionY, y);
        mTween.commitPosition();
        AdjustInitializeParams p;
        p.box = {0, 8, 16, 16};
        p.terrainOn = 1;
        p.objectsOn = 1;
        adjustInitialize(p);
        startCoroutine(&CrumbleStander::coFall, new QorCoArgscoFall(), kOrderMove);
        QorWorkGroup::add(&getPlWorkGroup(), this);
    }
    CO_FUNC_PROTO(coFall, );
};

CO_FUNC(CrumbleStander, coFall) {
    CO_BEGIN(coFall);
    for (;;) {
        mTween.setChannel(QorTween::kPositionY, mTween.getChannel(QorTween::kPositionY) - 4.0f);
        CO_SLEEP(0);
    }
    CO_END;
}

struct CrumblePlatform : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        registerGmkWork05Params();
        stage = std::make_unique<TestCollisionStage>(map.get());
        picture = loadGimmickPicture(tools::makeSampleCrumblePlatformWriter(), tools::kSampleCrumblePlatformKey);
    }
    void TearDown() override {
        if (platform) platform->setObjAdjustEnabled(0);
        app->rootTask->removeAllChildren();
        stage.reset();
        picture.reset();
        GimmickFixture::TearDown();
    }

    void make() {
        platform = new cGmkWork05(0, 0, 0, 0, 0);
        place(platform.get(), kX, kY);
        add(platform.get());
        frames(1);
    }
    // A player work dropping onto the platform.
    void standOn() {
        stander = new CrumbleStander(kX, kY + 16.0f);
        add(stander.get());
    }
    bool showing(const char* motion) const {
        return platform->mPicture.mSeq->getSequenceId() == calcNameHash(motion);
    }
    // Frames until the platform's state is the one given, at most the limit; -1 past it.
    int framesUntilState(int32_t state, int limit = 400) {
        for (int n = 0; n <= limit; ++n) {
            if (platform->mState == state) return n;
            frames(1);
        }
        return -1;
    }
    // Linked into the stage's ring of solid objects.
    bool solid() const {
        const QorObjAdjust* box = platform->getOwnObjAdjust();
        return box && box->getRingNext() != box;
    }
    std::vector<cEffGmk05Pieces*> pieces() const {
        std::vector<cEffGmk05Pieces*> found;
        for (const auto& child : context.getTaskRoot(2)->getChildList())
            if (auto* piece = dynamic_cast<cEffGmk05Pieces*>(child.get())) found.push_back(piece);
        return found;
    }

    static constexpr float kX = 200.0f, kY = 100.0f;
    QorTSharedPointer<TestChipMap> map{new TestChipMap({"..........", ".........."}, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    QorResObjSeq::SPtr picture;
    QorTSharedPointer<cGmkWork05> platform;
    QorTSharedPointer<CrumbleStander> stander;
};

TEST_F(CrumblePlatform, AnIntactPlatformCarriesThePlayerAndShowsItsEffect) {
    make();
    EXPECT_EQ(platform->mWorkType, 38);
    EXPECT_EQ(platform->mParams, (std::vector<float>{20.0f, 25.0f, 25.0f, 10.0f, 90.0f}));
    ASSERT_NE(platform->getOwnObjAdjust(), nullptr);
    EXPECT_EQ(platform->getOwnObjAdjust()->getKindBits(), 0x88000410u);
    EXPECT_TRUE(showing("Wait"));
    EXPECT_EQ(platform->mEffect.mSeq->getSequenceId(), calcNameHash("Effect"));
    EXPECT_TRUE(platform->mEffect.mSeq->mVisible);
    EXPECT_EQ(platform->mState, cGmkWork05::kIntact);
    frames(30);
    EXPECT_EQ(platform->mState, cGmkWork05::kIntact) << "nobody on it";
}

TEST_F(CrumblePlatform, APlayerOnItRunsTheWholeCycleEvenAfterLeaving) {
    make();
    standOn();
    ASSERT_GE(framesUntilState(cGmkWork05::kCracking, 20), 0);
    const int cracked = frame;
    EXPECT_EQ(stander->getPos().y, kY + 4.0f) << "standing on the 8-unit ledge";
    EXPECT_TRUE(showing("Crack_In"));
    EXPECT_EQ(soundsIn(cracked), std::vector<uint64_t>{cGmkWork05::kCrackSound});
    EXPECT_FALSE(platform->mEffect.mSeq->mVisible);
    // The player leaves: the break comes all the same.
    stander->end();
    stander->setMaxSpeed(0.0f, 0.0f, 0.0f);
    frames(21);
    EXPECT_TRUE(showing("Crack_Loop")) << "20 frames of Crack_In";
    frames(25);
    EXPECT_TRUE(showing("Crack_Loop"));
    frames(1);
    EXPECT_EQ(platform->mState, cGmkWork05::kBroken);
    EXPECT_TRUE(showing("Break"));
    EXPECT_EQ(soundsIn(frame), std::vector<uint64_t>{cGmkWork05::kBreakSound});
    EXPECT_FALSE(solid());

    // When "Break" has played: hidden, eight pieces from left to right.
    for (int n = 0; n < 20 && platform->mPicture.mSeq->mVisible; ++n) frames(1);
    EXPECT_FALSE(platform->mPicture.mSeq->mVisible);
    const std::vector<cEffGmk05Pieces*> thrown = pieces();
    ASSERT_EQ(thrown.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(thrown[k]->getPos().x, kX - 26.0f + 8.0f * float(k));
        EXPECT_EQ(thrown[k]->getPos().z, 0.0f);
        EXPECT_EQ(thrown[k]->mPicture.mSeq->getSequenceId(),
                  calcNameHash(("Debri_0" + std::to_string(k + 1)).c_str()));
        EXPECT_EQ(thrown[k]->mFadeTime, 25.0f);
        EXPECT_EQ(thrown[k]->mEndSpeed, -10.0f);
    }
    const int hidden = frame;
    ASSERT_GE(framesUntilState(cGmkWork05::kRegrowing), 0);
    EXPECT_EQ(frame - hidden, 26) << "25 frames, then the state changes on the next check";
    const int regrowing = frame;
    for (int n = 0; n < 200 && !showing("Rebirth"); ++n) frames(1);
    EXPECT_EQ(frame - regrowing, 91);
    EXPECT_EQ(soundsIn(frame), std::vector<uint64_t>{cGmkWork05::kRebirthSound});
    EXPECT_TRUE(platform->mPicture.mSeq->mVisible);
    EXPECT_FALSE(solid()) << "not solid while it grows back";
    ASSERT_GE(framesUntilState(cGmkWork05::kIntact, 30), 0);
    EXPECT_TRUE(solid());
    EXPECT_TRUE(showing("Wait"));
    EXPECT_TRUE(platform->mEffect.mSeq->mVisible);
}

TEST_F(CrumblePlatform, ZeroParametersPassTheirStagesAtTheFirstCheckAndSlowMotionStretches) {
    struct Case {
        float crack;
        float scale;
        int loopAfter;
    };
    for (const Case& c : {Case{0.0f, 1.0f, 1}, Case{20.0f, 1.0f, 21}, Case{20.0f, 0.5f, 41}}) {
        SCOPED_TRACE(testing::Message() << c.crack << " at " << c.scale);
        registerParamTable(cGmkWork05::kParamTitle,
                           {cParamDef("ひび割れの持続時間", c.crack), cParamDef("崩壊予兆の持続時間", 25.0f),
                            cParamDef("破片フェード時間", 25.0f), cParamDef("破片落下最大速度", 10.0f),
                            cParamDef("崩壊してからから再生するまでの時間", 90.0f)},
                           "GmkWork05Param");
        make();
        platform->mSpeed = c.scale;
        standOn();
        ASSERT_GE(framesUntilState(cGmkWork05::kCracking, 20), 0);
        int n = 0;
        while (!showing("Crack_Loop") && n < 100) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(n, c.loopAfter);
        stander->end();
        platform->setObjAdjustEnabled(0);
        platform->end();
        frames(1);
    }
}

TEST_F(CrumblePlatform, APieceSpeedsUpToItsMaximumFallAsItFadesOut) {
    struct Case {
        float scale;
        int frames;
    };
    for (const Case& c : {Case{1.0f, 25}, Case{0.5f, 50}}) {
        SCOPED_TRACE(c.scale);
        QorTSharedPointer<cEffGmk05Pieces> piece(new cEffGmk05Pieces(0, 0, 0, 0));
        piece->mSpeed = c.scale;
        piece->start({100.0f, 50.0f, 0.0f}, calcNameHash("Debri_03"), 25.0f, 10.0f);
        add(piece.get());
        frames(c.frames - 1);
        EXPECT_FALSE(piece->mEnd);
        EXPECT_GT(piece->mPicture.mSeq->mModColor.a, 0.0f);
        EXPECT_NEAR(piece->getTween().getVelocity(QorTween::kPositionY), -10.0f, 0.5f);
        frames(1);
        EXPECT_EQ(piece->mPicture.mSeq->mModColor.a, 0.0f);
        // The ramp is over: it keeps falling at the maximum until its end, next step.
        EXPECT_NEAR(piece->getTween().getVelocity(QorTween::kPositionY), -10.0f, 1e-4f);
        frames(1);
        EXPECT_TRUE(piece->mEnd);
    }
}

} // namespace
