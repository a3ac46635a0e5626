#include "tests/game/player/PlCharFixture.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/player/Pl00EffectName.h"
#include "game/player/bit/PlBitCmnd.h"
#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/partner/cPshWorkZaru.h"
#include "game/player/shot/cPshWorkPl00SpXStroem.h"
#include "game/work/effect/cEffWorkOneshot.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using P = cPlWork00;

std::vector<std::string> gPlSkillNavis;

// A stage that records the darkening and whose cockpit records the navigator.
class SkillStage : public cSceneActionStageBase {
public:
    SkillStage() { mCokCtrl = reinterpret_cast<cHudzQCokCtrl*>(this); }
    void startBlinkDarken() override { ++darkened; }
    void stopBlinkDarken() override { ++lightened; }
    int darkened = 0;
    int lightened = 0;
};

struct PlSkill : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        QorSSceneContext::create()->setContext(&context);
        gPlSkillNavis.clear();
        savedOps = cSceneActionStageBase::sCokCtrlOps;
        cSceneActionStageBase::sCokCtrlOps.playNavi = [](cHudzQCokCtrl&, const char* name) {
            gPlSkillNavis.emplace_back(name);
        };
        stageScene = new SkillStage();
        stageScene->mCamera = camera.get();
        application->setCurrentScene(stageScene.get());
    }
    void TearDown() override {
        cSceneActionStageBase::sCokCtrlOps = savedOps;
        application->setCurrentScene(scene.get());
        context.detachRootChildren();
        QorSSceneContext::destroy();
        PlayerCharacter::TearDown();
        stageScene.reset();
    }
    template <class T> T* childOf(int32_t root) const {
        for (const auto& child : context.getTaskRoot(root)->getChildList())
            if (T* found = QorDTI::castTo<T>(child.get())) return found;
        return nullptr;
    }
    int32_t commandKind() const {
        return player->mBit && player->mBit->mCommand ? player->mBit->mCommand->mCmdKind : -1;
    }
    // Frames until the test holds (at most limit); the count run.
    template <class F> int until(F&& test, int limit = 400) {
        int count = 0;
        while (!test() && count < limit) {
            frame();
            ++count;
        }
        return count;
    }
    // The skill-start effect is not stepped here: it ends at once.
    template <class F> int untilStarted(F&& test) {
        return until([&] {
            for (const auto& child : context.getTaskRoot(8)->getChildList())
                if (auto* effect = QorDTI::castTo<Eff::OneShot::cEffWorkOneshot>(child.get())) effect->end();
            return test();
        });
    }
    bool defence2() const { return player->testExtraDefenseFlags2(2); }

    QorSSceneContext::QorContext context;
    cSceneActionStageBase::CokCtrlOps savedOps;
    QorTSharedPointer<SkillStage> stageScene;
};

TEST_F(PlSkill, TheSkillRunsItsSceneHiddenThenStrikesAndHandsOver) {
    struct Case {
        const char* name;
        float y;
        int16_t startRow;
        const char* after;
    };
    for (const Case c :
         {Case{"ground", 32.0f, 60, "coActionStay"}, Case{"air", 200.0f, 61, "coActionJump"}}) {
        SCOPED_TRACE(c.name);
        gPlSkillNavis.clear();
        stageScene->darkened = stageScene->lightened = 0;
        context.detachRootChildren();
        status().getSkillEnergy().fill();
        LoggingPlayer& p = make(40.0f, c.y);
        if (c.y > 32.0f) p.stopPosTween(); // it hangs where it is
        frame();
        status().requestSPSkill();
        frame();
        ASSERT_TRUE(isAction("coActionSPXStrome"));
        EXPECT_FALSE(status().mSPSkillRequest);
        EXPECT_EQ(status().getSkillEnergy().mParams.getValue(), 0.0f) << "the gauge is spent";
        EXPECT_TRUE(p.mWorldStop);
        EXPECT_TRUE(defence2());
        EXPECT_EQ(stageScene->darkened, 1);
        EXPECT_EQ(commandKind(), PlBit::Cmnd::kZaruModeStart);
        EXPECT_EQ(p.voices.back(), 493u);
        EXPECT_EQ(p.mMotionNo, c.startRow);

        // The display shot hides the player and the partner until it ends.
        untilStarted([&] { return childOf<cPshWorkPl00SpXStroemDisp>(5) != nullptr; });
        auto* disp = childOf<cPshWorkPl00SpXStroemDisp>(5);
        ASSERT_NE(disp, nullptr);
        EXPECT_EQ(disp->mPlayer.get(), &p);
        EXPECT_EQ(disp->mPartner.get(), p.mZaru.get());
        EXPECT_EQ(p.mVisible, 0);
        EXPECT_EQ(p.mMotionNo, 66);
        EXPECT_EQ(p.mZaru->mVisible, 0);
        EXPECT_NE(p.mZaru->mSkip, 0);
        frames(5);
        EXPECT_TRUE(isAction("coActionSPXStrome")) << "waits for the scene";
        EXPECT_TRUE(status().mSPSkillBusy);

        disp->end();
        frame();
        EXPECT_EQ(p.mVisible, 1);
        EXPECT_EQ(p.mZaru->mVisible, 1);
        EXPECT_EQ(p.mZaru->mSkip, 0);
        EXPECT_EQ(commandKind(), PlBit::Cmnd::kFollow);
        EXPECT_EQ(p.mMotionNo, 9);
        EXPECT_FALSE(status().mSPSkillBusy);
        EXPECT_FALSE(p.mWorldStop);
        EXPECT_EQ(childOf<cPshWorkPl00SpXStroemHit>(5), nullptr) << "the strike comes a frame later";

        frame();
        auto* hit = childOf<cPshWorkPl00SpXStroemHit>(5);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->mAttackRate, 1.0f);
        EXPECT_EQ(hit->getOwner(), &p);
        EXPECT_EQ(p.actions.back(), c.after);
        EXPECT_FALSE(defence2());
        EXPECT_EQ(stageScene->lightened, 1);
        EXPECT_EQ(gPlSkillNavis, std::vector<std::string>{"ZaRuNavi_66"});
    }
}

TEST_F(PlSkill, TheStrikeDoublesOnlyWithAbilityEighteenInOverDrive) {
    const std::pair<bool, bool> cases[] = {{false, true}, {true, false}, {true, true}};
    for (const auto& [ability, overDrive] : cases) {
        SCOPED_TRACE(testing::Message() << ability << overDrive);
        setAbilities(ability ? 1u << 18 : 0u);
        LoggingPlayer& p = make(40.0f, 32.0f);
        p.mAwakening = overDrive;
        game->mScoreControl.kudosCtrl.kudos = 0.0f;
        frame();
        status().requestSPSkill();
        frame();
        untilStarted([&] { return childOf<cPshWorkPl00SpXStroemDisp>(5) != nullptr; });
        ASSERT_NE(childOf<cPshWorkPl00SpXStroemDisp>(5), nullptr);
        childOf<cPshWorkPl00SpXStroemDisp>(5)->end();
        frames(2);
        ASSERT_NE(childOf<cPshWorkPl00SpXStroemHit>(5), nullptr);
        EXPECT_EQ(childOf<cPshWorkPl00SpXStroemHit>(5)->mAttackRate, ability && overDrive ? 2.0f : 1.0f);
        context.detachRootChildren();
    }
}

TEST_F(PlSkill, StoppedFromOutsideItStillUndoesEverything) {
    LoggingPlayer& p = make(40.0f, 32.0f);
    frame();
    status().requestSPSkill();
    frame();
    untilStarted([&] { return p.mVisible == 0; });
    ASSERT_EQ(p.mVisible, 0);
    p.resetToStay();
    EXPECT_FALSE(status().mSPSkillBusy);
    EXPECT_FALSE(defence2());
    EXPECT_FALSE(p.mWorldStop);
    EXPECT_EQ(stageScene->lightened, 1);
    EXPECT_EQ(p.mVisible, 1);
    EXPECT_EQ(p.mZaru->mVisible, 1);
    EXPECT_EQ(p.mZaru->mSkip, 0);
}

} // namespace

namespace {

// The spin chopper issued by the bit control with the Chopper selected.
struct PlChopper : PlSkill {
    LoggingPlayer& spin(bool hold) {
        status().getExWeaponEnergy().fillAll();
        status().mExWeaponNo = 1;
        LoggingPlayer& p = make(40.0f, 32.0f);
        frame();
        frame({P::kExWeapon});
        if (!hold) release(P::kExWeapon);
        return p;
    }
    // Runs until the spin ends, logging each change of phase and the
    // height where the rise began and the highest one reached.
    void run(LoggingPlayer& p) {
        phases = {{p.mSpinChopperPhase, p.mSpinChopperSub}};
        riseStart = top = y();
        for (int i = 0; i < 200 && isAction("coActionSpinChopper"); ++i) {
            frame();
            const std::pair<int, int> now{p.mSpinChopperPhase, p.mSpinChopperSub};
            if (now != phases.back()) phases.push_back(now);
            if (p.mSpinChopperPhase == 2) riseStart = y();
            top = std::max(top, y());
        }
    }
    // The vernier closes the spin left behind.
    size_t endEffects() const {
        size_t count = 0;
        for (const auto& child : player->getChildList()) {
            auto* seq = QorDTI::castTo<QorObjSeq>(child.get());
            if (seq && !seq->mEnded && seq->getSequenceId() == Pl00EffectName::SpinChopperEnd) ++count;
        }
        return count;
    }
    std::vector<std::pair<int, int>> phases;
    float riseStart = 0.0f;
    float top = 0.0f;
};

TEST_F(PlChopper, ItRisesWhileHeldSlowsInTwelveFramesAndFalls) {
    struct Case {
        bool hold;
        float rise;
    };
    for (const Case c : {Case{false, 48.0f}, Case{true, 128.0f}}) {
        SCOPED_TRACE(c.hold);
        context.detachRootChildren();
        application->held.clear();
        LoggingPlayer& p = spin(c.hold);
        ASSERT_TRUE(isAction("coActionSpinChopper"));
        EXPECT_TRUE(p.mSpinChopperUsed);
        EXPECT_EQ(p.voices.back(), 498u);
        EXPECT_EQ(p.mMotionNo, 62);
        run(p);
        const std::vector<std::pair<int, int>> expected = {{1, 255}, {2, 0}, {3, 1}, {4, 255}, {255, 255}};
        EXPECT_EQ(phases, expected);
        EXPECT_NEAR(top - riseStart, c.rise, 0.5f);
        EXPECT_EQ(p.actions.back(), "coActionJump");
        EXPECT_EQ(p.getAdjuster()->getPassThroughMode(), 0);
    }
}

TEST_F(PlChopper, ABlitzRequestOrTheBitLeavingTheChopperEndsIt) {
    status().getBlitzEnergy().increaseAll();
    LoggingPlayer& p = spin(true);
    until([&] { return p.mSpinChopperPhase == 3; });
    ASSERT_EQ(p.mSpinChopperPhase, 3);
    frame({P::kDash});
    EXPECT_EQ(p.actions.back(), "coActionBlitzDash");
    EXPECT_EQ(p.mSpinChopperPhase, 255);
    EXPECT_EQ(endEffects(), 1u);
    release(P::kDash);

    context.detachRootChildren();
    LoggingPlayer& q = spin(true);
    until([&] { return q.mSpinChopperPhase == 3; });
    frames(2);
    q.mBit->endCmd();
    frame();
    EXPECT_EQ(q.actions.back(), "coActionJump");
    EXPECT_EQ(q.mSpinChopperPhase, 255);
    EXPECT_TRUE(q.mSpinChopperUsed) << "until the next ground action";
}

} // namespace
