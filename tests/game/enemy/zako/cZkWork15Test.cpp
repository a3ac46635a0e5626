#include "game/enemy/zako/cZkWork15.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/hit/HitFlagSets.h"
#include "game/work/cHitParams.h"
#include "tests/game/enemy/zako/SetCFixture.h"

#include <vector>

namespace {

constexpr float kWinderY = 120.0f;

struct Winder : SetCFixture {
    QorTSharedPointer<cZkWork15> make(float x, int32_t type, float y = kWinderY) {
        return makeByRow<cZkWork15>(0x10040, x, y, type, 1);
    }
    static bool uses(cZkWork15& winder, const cZkWork15::RectSet& set) {
        const auto& attacks = winder.mHitParams->mRectSet.mAttack.getRects();
        const auto& defenses = winder.mHitParams->mRectSet.mDefense.getRects();
        const auto same = [](const HitRect& a, const HitRect& b) {
            return a.centerX == b.centerX && a.centerY == b.centerY && a.width == b.width &&
                   a.height == b.height && a.tag == b.tag;
        };
        return attacks.size() == set.attackCount && defenses.size() == set.defenseCount &&
               std::equal(attacks.begin(), attacks.end(), set.attacks, same) &&
               std::equal(defenses.begin(), defenses.end(), set.defenses, same);
    }
    static uint32_t playing(cZkWork15& winder) { return winder.mMotionSeq.mSeq->getSequenceId(); }
    // Steps until the winder plays the motion; the frames it took.
    int until(cZkWork15& winder, const char* motion, int limit = 200) {
        int count = 0;
        while (playing(winder) != calcNameHash(motion) && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
};

TEST_F(Winder, EachTypeStartsInItsStateOnItsAxis) {
    struct Case {
        int32_t type;
        const char* motion;
        bool open;
        uint8_t frontBack;
        const char* action;
    };
    const Case cases[] = {
        {0, "上下_展開前", false, 0, "coActionSearch"},
        {1, "前後_展開前", false, 1, "coActionSearch"},
        {2, "上下_展開後", true, 0, nullptr},
        {3, "前後_展開後", true, 1, nullptr},
        {4, "上下_展開後", true, 0, "coActionAlternately"},
        {9, "上下_展開後", true, 0, "coActionAlternately"},
        {-1, "上下_展開後", true, 0, "coActionAlternately"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        sounds.clear();
        cActWork::SPtr player = makePlayer(1000.0f, kWinderY);
        QorTSharedPointer<cZkWork15> winder = make(300.0f, c.type);
        EXPECT_EQ(winder->mWorkType, 64);
        EXPECT_EQ(playing(*winder), calcNameHash(c.motion));
        EXPECT_EQ(winder->mFrontBack, c.frontBack);
        EXPECT_EQ(winder->mActionHash, c.action ? calcNameHash(c.action) : 0u);
        frames(1);
        EXPECT_TRUE(uses(*winder, c.open ? cZkWork15::kOpenSets[c.frontBack] : cZkWork15::kClosedSet));
        EXPECT_EQ(winder->getVitalTotal(), 100.0f);
        EXPECT_EQ(framesOf(cZkWork15::kOpenSound).size(), c.open ? 1u : 0u);
        EXPECT_EQ(framesOf(cZkWork15::kClosedSound).size(), c.open ? 0u : 1u);
        if (c.type == 2) {
            frames(300);
            EXPECT_EQ(playing(*winder), calcNameHash(c.motion)) << "open for good";
            ASSERT_NE(winder->mHeldSe.get(), nullptr);
            EXPECT_FALSE(winder->mHeldSe->getFlags() & QorSSoundEng::QorPlayer::kStopping)
                << "its sound plays on";
        }
        winder->end();
        frames(1);
    }
    QorTSharedPointer<cZkWork15> plain(static_cast<cZkWork15*>(cZkWork15::sMyDTI.create()));
    EXPECT_EQ(plain->mWorkType, 0);
    EXPECT_EQ(plain->mMotionSeq.mSeq, nullptr);
    EXPECT_EQ(plain->mActionHash, 0u);
}

TEST_F(Winder, TheSearchSquareIsStrictOnBothAxes) {
    struct Case {
        const char* what;
        float dx, dy;
        bool opens;
    };
    const Case cases[] = {
        {"199 across", 199.0f, 0.0f, true},
        {"199 both ways", -199.0f, 199.0f, true},
        {"200 across", 200.0f, 0.0f, false},
        {"200 up", 0.0f, -200.0f, false},
        {"far up, close across", 0.0f, 400.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cActWork::SPtr player = makePlayer(300.0f + c.dx, kWinderY + c.dy);
        QorTSharedPointer<cZkWork15> winder = make(300.0f, 0);
        frames(2);
        EXPECT_EQ(playing(*winder) == calcNameHash("上下_展開"), c.opens);
        winder->end();
        frames(1);
    }
}

TEST_F(Winder, ASearchingWinderOpensOnceAndStaysOpen) {
    // No player on screen: the origin is within its square.
    sounds.clear();
    QorTSharedPointer<cZkWork15> winder = make(100.0f, 1, 150.0f);
    frames(1);
    ASSERT_NE(winder->mHeldSe.get(), nullptr);
    QorSSoundEng::QorPlayer* closed = winder->mHeldSe.get();
    EXPECT_EQ(playing(*winder), calcNameHash("前後_展開")) << "opening from its first step";
    EXPECT_TRUE(closed->getFlags() & QorSSoundEng::QorPlayer::kStopping) << "the closed sound stopped";
    EXPECT_TRUE(uses(*winder, cZkWork15::kClosedSet)) << "closed while opening";
    const int opening = until(*winder, "前後_展開後");
    EXPECT_NEAR(float(opening), tools::kSampleWinderMotionFrames, 2.0f);
    EXPECT_TRUE(uses(*winder, cZkWork15::kOpenSets[1]));
    EXPECT_EQ(framesOf(cZkWork15::kOpenSound).size(), 1u);
    frames(200);
    EXPECT_EQ(playing(*winder), calcNameHash("前後_展開後"));
    EXPECT_EQ(winder->mActionHash, calcNameHash("coActionSearch")) << "its action ended open";
}

TEST_F(Winder, TheAlternatingTypeFoldsTurnsAndOpensOnTheOtherAxis) {
    cActWork::SPtr player = makePlayer(1000.0f, kWinderY);
    QorTSharedPointer<cZkWork15> winder = make(300.0f, 4);
    const int open = until(*winder, "上下_収納");
    EXPECT_NEAR(float(open), 60.0f, 1.0f) << "the first fold-in after 60 frames";
    frames(7);
    EXPECT_TRUE(uses(*winder, cZkWork15::kOpenSets[0])) << "open for the first 8 frames of folding";
    frames(2);
    EXPECT_TRUE(uses(*winder, cZkWork15::kClosedSet));
    EXPECT_EQ(framesOf(cZkWork15::kFoldSound).size(), 1u);
    until(*winder, "上下_回転");
    EXPECT_EQ(framesOf(cZkWork15::kRotateSound).size(), 1u);
    until(*winder, "前後_展開");
    EXPECT_EQ(winder->mFrontBack, 1);
    EXPECT_TRUE(uses(*winder, cZkWork15::kClosedSet)) << "closed until open again";
    until(*winder, "前後_展開後");
    EXPECT_TRUE(uses(*winder, cZkWork15::kOpenSets[1])) << "the other axis";
    until(*winder, "前後_収納");
    until(*winder, "上下_展開後");
    EXPECT_EQ(winder->mFrontBack, 0) << "and back";

    // At time scale 0 it never folds.
    QorTSharedPointer<cZkWork15> still = make(200.0f, 5);
    still->mSpeed = 0.0f;
    frames(120);
    EXPECT_EQ(playing(*still), calcNameHash("上下_展開後"));
}

TEST_F(Winder, BladesRefuseKindsOneAndSevenThatTheBodyTakes) {
    struct Case {
        const char* what;
        int32_t kind;
        HitRect reach;
        bool met;
    };
    // The open vertical winder at (300, 120): its body is 34 across, its
    // blades reach 17 to 95 above and below it.
    const Case cases[] = {
        {"kind 1 on a blade", 1, {0, 70, 8, 8, 0}, false}, {"kind 7 on a blade", 7, {0, -70, 8, 8, 0}, false},
        {"kind 1 on the body", 1, {0, 0, 8, 8, 0}, true},  {"kind 0 on a blade", 0, {0, 70, 8, 8, 0}, true},
        {"kind 7 on the body", 7, {0, 0, 8, 8, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cActWork::SPtr player = makePlayer(1000.0f, kWinderY);
        QorTSharedPointer<cZkWork15> winder = make(300.0f, 2);
        frames(1);
        strike(*winder, c.kind, 0, c.reach);
        // A refused hit leaves no result at all; blades guard what they meet.
        EXPECT_EQ(winder->mHitParams->mHitState.mDefenseResult.mCommon.mFlags != 0, c.met);
        winder->end();
        frames(1);
    }
}

TEST_F(Winder, AFreezeHoldsItsMotionsUntilReleasedAndDeathEndsIt) {
    cActWork::SPtr player = makePlayer(1000.0f, kWinderY);
    QorTSharedPointer<cZkWork15> winder = make(300.0f, 4);
    frames(1);
    EXPECT_TRUE(winder->canBeHeld(2));
    QorTSharedPointer<SetCStriker> holder = hold(*winder);
    strike(*winder, 16);
    frames(1);
    EXPECT_EQ(winder->mFreezing, 1);
    EXPECT_FALSE(winder->mMotionSeq.mSeq->isRunning()) << "its picture stops";
    ASSERT_NE(winder->mHeldSe.get(), nullptr);
    EXPECT_TRUE(winder->mHeldSe->getFlags() & QorSSoundEng::QorPlayer::kPausing);
    frames(2);
    const int32_t contexts = winder->getContextCount();
    strike(*winder, 16);
    frames(1);
    EXPECT_EQ(winder->getContextCount(), contexts) << "a second freeze starts nothing";
    // Waits go on counting while frozen; the fold-in starts on time.
    frames(55);
    EXPECT_EQ(playing(*winder), calcNameHash("上下_収納"));
    frames(30);
    EXPECT_EQ(playing(*winder), calcNameHash("上下_収納")) << "the paused fold-in never ends";

    // Death while frozen: the freeze ends first, then the burst.
    QorSSoundEng::QorPlayer* held = winder->mHeldSe.get();
    scatters.clear();
    winder->setVital(0.0f, 100.0f);
    frames(1);
    EXPECT_EQ(winder->mFreezing, 0);
    EXPECT_TRUE(winder->mMotionSeq.mSeq->isRunning());
    EXPECT_TRUE(held->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(held->getFadeOutTime(), 15.0f);
    EXPECT_FALSE(winder->isDefenseEnable());
    EXPECT_EQ(winder->mVisible, 0);
    EXPECT_FALSE(winder->canBeHeld(2));
    ASSERT_EQ(scatters.size(), 2u);
    EXPECT_EQ(scatters[0].params.resource, cZkWork15::kResource);
    EXPECT_EQ(piecesOf(scatters[0].params, true), 6u) << "exactly six own pieces";
    EXPECT_EQ(piecesOf(scatters[1].params, true), 10u);
    EXPECT_EQ(scatters[0].params.kinds[0].body.width, 8);
    EXPECT_EQ(scatters[0].params.kinds[1].body.width, 4);
    frames(1);
    EXPECT_EQ(winder->getParent(), nullptr);
}

} // namespace
