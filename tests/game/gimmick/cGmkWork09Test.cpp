#include "game/gimmick/cGmkWork09.h"

#include "engine/core/QorNameHash.h"
#include "game/work/effect/cEffWork00.h"
#include "tests/game/gimmick/GimmickFixture.h"

#include <vector>

namespace {

// A player-side shot whose attack of the power covers a lamp standing where
// the shot stands.
class LampShot : public cActWork {
public:
    explicit LampShot(float power) : mAttack(2, 0, cHitPow(power), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
    }
    static constexpr HitRect kReach = {0, -16, 64, 64, 0};
    Hit::AttackParams mAttack;
};

using Handle = cWork::PlayerHandle;

struct AlertLamp : GimmickFixture {
    static constexpr float kX = 200.0f, kY = 100.0f;

    QorTSharedPointer<cGmkWork09> make() {
        QorTSharedPointer<cGmkWork09> lamp(new cGmkWork09(0, 0, 0, 0, 0));
        place(lamp.get(), kX, kY);
        add(lamp.get());
        return lamp;
    }
    static bool showing(cGmkWork09& lamp, const char* motion) {
        const QorObjSeq* seq = sequenceOf(&lamp);
        return seq && seq->getSequenceId() == calcNameHash(motion);
    }
    // The fade of the nodes "Light" and "Rotate", or -1 for a node not shown.
    static std::vector<float> fades(cGmkWork09& lamp) {
        std::vector<float> values;
        for (const char* name : {"Light", "Rotate"}) {
            QorObjSeq::QorNode* node = sequenceOf(&lamp)->findNode(calcNameHash(name));
            values.push_back(node ? node->mModColor.a : -1.0f);
        }
        return values;
    }
    // Frames until the lamp is in the state, at most the limit; -1 past it.
    int framesUntil(cGmkWork09& lamp, int32_t state, int limit = 40) {
        for (int n = 0; n <= limit; ++n) {
            if (lamp.getState() == state) return n;
            frames(1);
        }
        return -1;
    }
    void turnOn(cGmkWork09& lamp) {
        lamp.reqPlay();
        ASSERT_GE(framesUntil(lamp, cGmkWork09::kStateOn), 0);
        frames(4);
    }
    // One frame with a shot over the lamp; the shot has gone by the next.
    void shoot(float power) {
        QorTSharedPointer<LampShot> shot(new LampShot(power));
        place(shot.get(), kX, kY);
        add(shot.get());
        frames(1);
        shot->end();
    }
    std::vector<uint64_t> soundsSince(int from) const {
        std::vector<uint64_t> codes;
        for (const Sound& sound : sounds)
            if (sound.frame >= from) codes.push_back(sound.code);
        return codes;
    }
};

TEST_F(AlertLamp, LampAndGeneratorAreBuiltFromOnePicture) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cGmkWork09"), &cGmkWork09::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("cGmkWork09Generator"), &cGmkWork09Generator::sMyDTI);
    EXPECT_EQ(cGmkWork09::sMyDTI.getParent(), &cGmkWork::sMyDTI);
    EXPECT_EQ(cGmkWork09Generator::sMyDTI.getParent(), &cGmkWork::sMyDTI);

    QorTSharedPointer<cGmkWork09> lamp = make();
    EXPECT_EQ(lamp->mWorkType, 42);
    EXPECT_STREQ(lamp->getParamName(), "GM09");
    EXPECT_EQ(lamp->getCenterPos().x, kX);
    EXPECT_EQ(lamp->getCenterPos().y, kY - 16.0f);
    EXPECT_FALSE(lamp->isTargetable());
    EXPECT_FALSE(lamp->isVitalEmpty());
    EXPECT_EQ(lamp->getVitalTotal(), 120.0f) << "GM09's vital";
    EXPECT_FALSE(lamp->isDefenseEnable());
    const std::vector<HitRect>& defence = lamp->mHitParams->mRectSet.mDefense.getRects();
    ASSERT_EQ(defence.size(), 1u);
    EXPECT_EQ(defence[0].centerY, -16);
    EXPECT_EQ(defence[0].width, 24);
    EXPECT_EQ(defence[0].height, 24);
    ASSERT_EQ(lamp->mHitParams->mAttackCount, 1);
    EXPECT_EQ(lamp->mHitParams->mAttackTables[0][0].mPow.mType.getFloat(), 0.0f);
    QorObjSeq* picture = sequenceOf(lamp.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getResourceKey(), cGmkWork09::kResource);
    EXPECT_EQ(picture->getDrawPriority(), 40);
    EXPECT_TRUE(showing(*lamp, "Wait"));
    const QorObjSeq::QorNode* light = picture->getMapNode(calcNameHash("Light"));
    ASSERT_NE(light, nullptr) << "\"Loop\" was played once to find it";
    EXPECT_EQ(light->mInheritFlags & QorObjParams::kInheritAddColor, 0);
    EXPECT_EQ(lamp->mSounds.size(), 1u);

    QorTSharedPointer<cGmkWork09Generator> generator(new cGmkWork09Generator(0, 0, 0, 0, 0));
    place(generator.get(), kX, kY);
    EXPECT_EQ(generator->mWorkType, 42);
    EXPECT_EQ(generator->getCenterPos().y, kY);
    EXPECT_EQ(generator->mHitParams.get(), nullptr) << "no hit";
    QorTSharedPointer<cGmkWork> plain(new cGmkWork(0, 0, 0, 0, 0));
    EXPECT_EQ(generator->getContextCount(), plain->getContextCount()) << "no coroutine of its own";
    QorObjSeq* scenery = sequenceOf(generator.get());
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->getResourceKey(), cGmkWork09::kResource);
    EXPECT_EQ(scenery->getDrawPriority(), 68);
    EXPECT_EQ(scenery->getSequenceId(), calcNameHash("Generator"));
    add(generator.get());
    frames(3);
    EXPECT_TRUE(sounds.empty()) << "neither plays anything by itself";
}

TEST_F(AlertLamp, TurningOnAndOffRunsTheMotionsSoundsFadesAndDefence) {
    QorTSharedPointer<cGmkWork09> lamp = make();
    frames(1);
    lamp->reqPlay();
    frames(1);
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateTurningOn);
    EXPECT_EQ(lamp->mActionHash, calcNameHash("co_reqPlay"));
    EXPECT_TRUE(showing(*lamp, "Open"));
    EXPECT_EQ(soundsIn(frame), std::vector<uint64_t>{cGmkWork09::kOpenSound});
    const Handle open = lamp->mSounds[0];
    ASSERT_FALSE(open.isNull()) << "the sound of turning on is kept";
    EXPECT_FALSE(lamp->isDefenseEnable());

    const int opening = framesUntil(*lamp, cGmkWork09::kStateOn);
    EXPECT_NEAR(opening, int(tools::kSampleAlertLampTurnFrames), 1) << "at the end of \"Open\"";
    EXPECT_TRUE(showing(*lamp, "Loop"));
    EXPECT_TRUE(lamp->isDefenseEnable());
    std::vector<std::vector<float>> fadeIn = {fades(*lamp)};
    for (int i = 0; i < 4; ++i) {
        frames(1);
        fadeIn.push_back(fades(*lamp));
    }
    EXPECT_EQ(fadeIn, (std::vector<std::vector<float>>{
                          {0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.0f, 1.0f}, {1.0f, 1.0f}}));

    // On: a second reqPlay changes nothing.
    const int before = frame;
    lamp->reqPlay();
    frames(2);
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateOn);
    EXPECT_TRUE(soundsSince(before + 1).empty());

    lamp->reqStop();
    std::vector<std::vector<float>> fadeOut;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        fadeOut.push_back(fades(*lamp));
        if (i < 3) {
            EXPECT_EQ(lamp->getState(), cGmkWork09::kStateOn) << "fading out";
        }
    }
    EXPECT_EQ(fadeOut.front(), (std::vector<float>{0.75f, 0.75f}));
    EXPECT_EQ(fadeOut[2], (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(lamp->mActionHash, calcNameHash("co_reqStop"));
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateTurningOff) << "in the frame the fade ends";
    EXPECT_TRUE(showing(*lamp, "Close"));
    EXPECT_FALSE(lamp->isDefenseEnable());
    EXPECT_EQ(soundsIn(frame), std::vector<uint64_t>{cGmkWork09::kCloseSound});
    EXPECT_EQ(lamp->mSounds[0].get(), open.get()) << "stopping, it stays in its entry";
    EXPECT_TRUE(open->getFlags() & QorSSoundEng::QorPlayer::kFadingOut);
    EXPECT_TRUE(open->isPlaying()) << "over 60 frames, not at once";
    const float gain = open->getFadeGain();
    open->update();
    EXPECT_NEAR(gain - open->getFadeGain(), QorSSoundEng::getInstance()->getFrameStep() / 60.0f, 1e-6f);

    EXPECT_NEAR(framesUntil(*lamp, cGmkWork09::kStateOff), int(tools::kSampleAlertLampTurnFrames), 1);
    EXPECT_TRUE(showing(*lamp, "End"));
}

TEST_F(AlertLamp, RequestsThatDoNotFitTheStateAreIgnored) {
    QorTSharedPointer<cGmkWork09> lamp = make();
    frames(1);
    // Off and turning on: no stop.
    lamp->reqStop();
    frames(2);
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateOff);
    lamp->reqPlay();
    frames(2);
    lamp->reqStop();
    frames(1);
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateTurningOn);
    EXPECT_EQ(lamp->mActionHash, calcNameHash("co_reqPlay"));

    // Turning off: no stop, but a play turns it on again.
    ASSERT_GE(framesUntil(*lamp, cGmkWork09::kStateOn), 0);
    lamp->reqStop();
    ASSERT_GE(framesUntil(*lamp, cGmkWork09::kStateTurningOff), 0);
    lamp->reqStop();
    frames(1);
    EXPECT_EQ(lamp->mActionHash, calcNameHash("co_reqStop"));
    const int before = frame;
    lamp->reqPlay();
    frames(1);
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateTurningOn);
    EXPECT_TRUE(showing(*lamp, "Open"));
    EXPECT_EQ(soundsSince(before + 1), std::vector<uint64_t>{cGmkWork09::kOpenSound});
    EXPECT_GE(framesUntil(*lamp, cGmkWork09::kStateOn), 0);
}

TEST_F(AlertLamp, ShotsReachOnlyALampThatIsOn) {
    QorTSharedPointer<cGmkWork09> lamp = make();
    frames(1);
    shoot(50.0f);
    frames(1);
    EXPECT_EQ(lamp->getVitalTotal(), 120.0f) << "off";
    lamp->reqPlay();
    frames(2);
    shoot(50.0f);
    frames(1);
    EXPECT_EQ(lamp->getVitalTotal(), 120.0f) << "turning on";
    ASSERT_GE(framesUntil(*lamp, cGmkWork09::kStateOn), 0);
    shoot(50.0f);
    frames(1);
    EXPECT_EQ(lamp->getVitalTotal(), 70.0f) << "on";
    EXPECT_EQ(lamp->getState(), cGmkWork09::kStateOn) << "not yet empty";
}

TEST_F(AlertLamp, AnEmptyVitalBreaksItForGood) {
    struct Case {
        const char* what;
        bool stopping;
    };
    for (const Case& c : {Case{"on", false}, Case{"fading out after a stop", true}}) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        scatters.clear();
        QorTSharedPointer<cGmkWork09> lamp = make();
        frames(1);
        turnOn(*lamp);
        const Handle open = lamp->mSounds[0];
        ASSERT_FALSE(open.isNull());
        if (c.stopping) {
            lamp->reqStop();
            frames(1);
        }
        const size_t effects = context.getTaskRoot(9)->getChildList().size();
        shoot(500.0f);
        const int broken = frame + framesUntil(*lamp, cGmkWork09::kStateBroken, 3);
        ASSERT_GT(broken, frame - 3);

        EXPECT_TRUE(lamp->isVitalEmpty());
        EXPECT_TRUE(showing(*lamp, "Wait_Break"));
        EXPECT_FALSE(lamp->isDefenseEnable());
        EXPECT_TRUE(lamp->mSounds[0].isNull());
        EXPECT_FALSE(open->isPlaying()) << "stopped at once";
        EXPECT_EQ(soundsIn(broken), std::vector<uint64_t>{cGmkWork09::kBreakSound});

        ASSERT_EQ(scatters.size(), 1u);
        const Scatter& burst = scatters[0];
        EXPECT_EQ(burst.frame, broken);
        EXPECT_EQ(burst.params.resource, cGmkWork09::kResource);
        EXPECT_EQ(burst.params.origin.x, kX);
        EXPECT_EQ(burst.params.origin.y, kY - 16.0f) << "from the centre";
        EXPECT_EQ(burst.params.scale.x, 1.0f);
        EXPECT_EQ(burst.params.speedMin, 2.0f);
        EXPECT_EQ(burst.params.speedRange, 2.0f);
        EXPECT_EQ(burst.params.life, 180.0f);
        EXPECT_EQ(burst.params.bounceCount, 4);
        ASSERT_EQ(burst.kinds.size(), 4u);
        const char* motions[] = {"Debri_01", "Debri_02", "Debri_03", "Debri_04"};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(burst.kinds[k].sequence, calcNameHash(motions[k]));
            EXPECT_EQ(burst.kinds[k].count + burst.kinds[k].extraCount, 3u);
            EXPECT_EQ(burst.kinds[k].wobbleX, k < 2 ? 16.0f : 32.0f);
            EXPECT_EQ(burst.kinds[k].wobbleY, 16.0f);
            EXPECT_EQ(burst.kinds[k].flags, 487u);
        }
        const auto& roots9 = context.getTaskRoot(9)->getChildList();
        // The fixture's scene has no generator, so the pieces stay unthrown.
        ASSERT_EQ(roots9.size(), effects + 1);
        auto* flash = dynamic_cast<cEffWork00*>(roots9.back().get());
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->mCreateArg0, 0);
        EXPECT_EQ(flash->getPos().x, kX);
        EXPECT_EQ(flash->getPos().y, kY - 16.0f);
        EXPECT_EQ(sequenceOf(flash)->getDrawPriority(), 167);

        // Broken for good: the running request ends and both requests are refused.
        frames(20);
        EXPECT_EQ(lamp->getState(), cGmkWork09::kStateBroken);
        EXPECT_TRUE(showing(*lamp, "Wait_Break"));
        const int before = frame;
        lamp->reqPlay();
        frames(2);
        lamp->reqStop();
        frames(2);
        EXPECT_EQ(lamp->getState(), cGmkWork09::kStateBroken);
        EXPECT_TRUE(soundsSince(before + 1).empty());
        EXPECT_EQ(scatters.size(), 1u);
        lamp->end();
        frames(1);
    }
}

} // namespace
