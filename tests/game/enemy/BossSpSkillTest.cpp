#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "game/enemy/cBsWork.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/sound/VoiceCueTable.h"
#include "game/work/CutInPlayer.h"
#include "game/work/effect/cEffWorkOneshot.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <algorithm>
#include <string>

namespace {

class CastingBoss : public cBsWork {
public:
    explicit CastingBoss(const QorCoArgscoSpSkillPrep& prep) : mPrep(prep) {
        startCoroutine(&CastingBoss::coCast, new QorCoArgscoCast(), kOrderAction);
    }
    CO_FUNC_PROTO(coCast, );
    QorCoArgscoSpSkillPrep mPrep;
    bool mDone = false;
};

CO_FUNC(CastingBoss, coCast) {
    CO_BEGIN(coCast);
    CO_CALL(coSpSkillPrep, mPrep);
    mDone = true;
    CO_END;
}

struct BossSpSkill : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        QorDTI::buildTree();
        sGameManager::create();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        scene->mSceneManager = manager.get();
    }
    void TearDown() override {
        manager->removeAllChildren();
        sGameManager::destroy();
        EnemyFixture::TearDown();
    }
    // S for a frame that asked for a stop, . for one that did not.
    std::string stops(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            sGameManager::getInstance()->mStopKind = 3;
            frames(1);
            out += sGameManager::getInstance()->mStopKind == 1 ? 'S' : '.';
        }
        return out;
    }
    template <class T> static T* childOf(cWork* work) {
        for (const auto& child : work->getChildList())
            if (auto* found = dynamic_cast<T*>(child.get())) return found;
        return nullptr;
    }
    QorTask* cutIn() const { return manager->mSPSkillCutIn.get(); }

    QorTSharedPointer<cSceneManager> manager;
};

TEST_F(BossSpSkill, WithoutEffectItWaitsFifteenFramesThenForTheCutIn) {
    cBsWork::QorCoArgscoSpSkillPrep prep;
    prep.showEffect = 0;
    prep.cutInKind = 14;
    CastingBoss* boss = add(new CastingBoss(prep));
    EXPECT_EQ(stops(15), std::string(15, 'S')) << "no 14-frame wait, the 15-frame timer";
    EXPECT_EQ(cutIn(), nullptr);
    EXPECT_EQ(stops(2), "SS");
    ASSERT_NE(cutIn(), nullptr) << "the cut-in starts after the timer";
    EXPECT_EQ(childOf<OzrcTaskVibration>(boss)->getContextCount(), 1) << "no vibration";
    cutIn()->end();
    EXPECT_EQ(stops(1), ".") << "no stop on the frame it ends";
    EXPECT_TRUE(boss->mDone);
    boss->end();
    frames(1);
}

TEST_F(BossSpSkill, TheEffectBringsTwoVibrationsFourteenFramesApart) {
    CastingBoss* boss = add(new CastingBoss({}));
    EXPECT_EQ(stops(1), ".");
    auto* effect = childOf<Eff::OneShot::cEffWorkOneshot>(boss);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mParams.resource, 0x40BC5675u);
    EXPECT_EQ(effect->mParams.sequence, calcNameHash("技発動"));
    EXPECT_EQ(effect->mEnd, 1) << "without its picture it ends in its first update";
    EXPECT_EQ(stops(13), std::string(13, '.')) << "no stop during the wait";
    EXPECT_EQ(stops(15), std::string(15, 'S')) << "the effect gone, the 15-frame timer";
    EXPECT_EQ(stops(2), "SS");
    EXPECT_NE(cutIn(), nullptr);
    boss->end();
    frames(1);
}

TEST_F(BossSpSkill, Voice471KeepsItsPairPlaying) {
    const std::vector<uint64_t> keep = cBsWork::makeSpSkillKeepList(471);
    for (uint32_t voice : {471u, 472u}) {
        SCOPED_TRACE(voice);
        EXPECT_NE(std::find(keep.begin(), keep.end(), getVoiceCue(voice, 0)), keep.end());
    }
    EXPECT_EQ(keep.back(), 0x80001B191354ull);
    EXPECT_EQ(cBsWork::makeSpSkillKeepList(-1), std::vector<uint64_t>{0x80001B191354ull});
    EXPECT_EQ(cBsWork::makeSpSkillKeepList(1513).size(), 1u);
}

} // namespace
