#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cSceneManager.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/cBsWork.h"
#include "game/work/StageUtility.h"
#include "game/work/effect/cEffWorkBossDead.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DyingBoss : public cBsWork {
public:
    explicit DyingBoss(const QorCoArgscoDeadReactionByInfo& info) : mInfo(info) {
        startCoroutine(&DyingBoss::coDead, new QorCoArgscoDead(), kOrderAction);
    }
    CO_FUNC_PROTO(coDead, );
    QorCoArgscoDeadReactionByInfo mInfo;
    bool mDone = false;
};

CO_FUNC(DyingBoss, coDead) {
    CO_BEGIN(coDead);
    CO_CALL(coDeadReactionByInfo, mInfo);
    mDone = true;
    CO_END;
}

struct BossDeath : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        setCubeCount(25);
    }
    static void setCubeCount(int32_t count) {
        cEffWorkBossDead::registerParams();
        getParamTable(calcNameHash(cEffWorkBossDead::kParamTitle))->mParams[2].mValue = uint32_t(count);
    }
    template <class T> static std::vector<T*> childrenOf(cWork* work) {
        std::vector<T*> found;
        for (const auto& child : work->getChildList())
            if (auto* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        return found;
    }
    static int count(cWork* boss, int32_t kind) {
        const auto effects = childrenOf<cEffWorkBossDead>(boss);
        return int(
            std::count_if(effects.begin(), effects.end(), [&](auto* e) { return e->mCreateArg0 == kind; }));
    }
};

TEST_F(BossDeath, TheCentreComesFromTheWorkTypeOrTheRecord) {
    struct Case {
        const char* what;
        int32_t workType;
        uint8_t cut;
        uint8_t flip;
        float offset[3];
        float x, y;
    };
    const Case cases[] = {
        {"type 21 cut: 52 up, 2 behind", 21, 1, 0, {10, -5, 0}, 98.0f, 102.0f},
        {"type 21 cut, facing left", 21, 1, 1, {10, -5, 0}, 102.0f, 102.0f},
        {"type 22 whole", 22, 0, 0, {}, 102.0f, 52.0f},
        {"no type offset: the record's", 5, 0, 0, {10, -5, 0}, 110.0f, 45.0f},
        {"the record's, facing left", 5, 0, 1, {10, -5, 0}, 90.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cBsWork::SPtr boss(new cBsWork());
        boss->mWorkType = c.workType;
        place(boss.get(), 100.0f, 50.0f);
        boss->setFlip(0, c.flip);
        const math::Vector3 centre = boss->getDeathCentre(c.cut, c.offset);
        EXPECT_EQ(centre.x, c.x);
        EXPECT_EQ(centre.y, c.y);
    }
}

TEST_F(BossDeath, ThunderAfter70AndTheBuildUpEndsAbove100) {
    static std::vector<float> fades;
    fades.clear();
    WhiteFade::sFadeOut = [](cSceneManager&, float frames) { fades.push_back(frames); };
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get(), nullptr, nullptr));
    scene->mSceneManager = manager.get();
    cBsWork::QorCoArgscoDeadReactionByInfo info;
    info.extraTime = 0.0f;
    DyingBoss* boss = add(new DyingBoss(info));
    frames(71);
    EXPECT_EQ(count(boss, cEffWorkBossDead::kBlackThunder), 0);
    frames(1);
    EXPECT_EQ(count(boss, cEffWorkBossDead::kBlackThunder), 1) << "the first frame above 70";
    frames(29);
    EXPECT_TRUE(fades.empty());
    frames(1);
    EXPECT_EQ(fades, std::vector<float>{5.0f}) << "the first frame above 100 ends the build-up";
    scene->mSceneManager = nullptr;
    WhiteFade::sFadeOut = nullptr;
    boss->end();
    frames(1);
}

TEST_F(BossDeath, CubesFollowTheParameterAndAStopRemovesOnlyTheDeathPictures) {
    for (int32_t cubes : {3, 0}) {
        SCOPED_TRACE(cubes);
        setCubeCount(cubes);
        cBsWork::QorCoArgscoDeadReactionByInfo info;
        info.extraTime = 0.0f;
        info.cut = 1;
        DyingBoss* boss = add(new DyingBoss(info));
        int frame = 0;
        while (childrenOf<QorObjSeq>(boss).empty() && frame++ < 300) frames(1);
        ASSERT_EQ(childrenOf<QorObjSeq>(boss).size(), 2u) << "body and cut pictures";
        EXPECT_EQ(count(boss, cEffWorkBossDead::kCubeL), cubes);
        EXPECT_EQ(boss->mVisible, 0);
        EXPECT_FALSE(boss->isDefenseEnable());
        EXPECT_EQ(boss->getEventStatus(), calcNameHash("死亡変身"));

        boss->stopCoroutines(cActWork::kOrderAction);
        frames(1);
        EXPECT_TRUE(childrenOf<QorObjSeq>(boss).empty()) << "the death pictures go";
        EXPECT_EQ(count(boss, cEffWorkBossDead::kCubeL), cubes) << "the effects stay";
        EXPECT_FALSE(boss->mDone);
        boss->end();
        frames(1);
    }
}

TEST_F(BossDeath, TheWholeSequenceRunsToItsEnd) {
    DyingBoss* boss = add(new DyingBoss({}));
    // The first panel the boss made: the darkening one.
    const auto panel = [&]() -> cEffWorkBossDead* {
        for (cEffWorkBossDead* effect : childrenOf<cEffWorkBossDead>(boss))
            if (effect->mCreateArg0 == cEffWorkBossDead::kBlackPanel) return effect;
        return nullptr;
    };
    const auto alpha = [&] { return panel()->mHolders[0].mSeq->mModColor.a; };
    frames(31);
    EXPECT_FLOAT_EQ(alpha(), 0.25f) << "darkened over 30 frames";
    int frame = 0, pillarMade = 0, pillarLit = 0, pillarGone = 0, chips = 0;
    QorTWeakPointer<cEffWorkBossDead> pillar;
    while (!boss->mDone && frame++ < 1000) {
        frames(1);
        if (!pillarMade && count(boss, cEffWorkBossDead::kCubePillar)) {
            pillar = childrenOf<cEffWorkBossDead>(boss).back();
            pillarMade = frame;
        }
        cEffWorkBossDead* lit = pillar.get();
        if (lit && !pillarLit && (lit->mFlags & cEffWorkBossDead::kFlagPillarLit)) pillarLit = frame;
        if (pillarMade && !pillarGone && (!lit || lit->mEnd)) pillarGone = frame;
        chips += count(boss, cEffWorkBossDead::kWhiteChip);
    }
    EXPECT_TRUE(boss->mDone);
    // A piece the boss makes has its first update in the frame it is made.
    EXPECT_EQ(pillarLit - pillarMade, 66 + 30) << "lit after its wait and 30 frames";
    EXPECT_EQ(pillarGone - pillarLit, 31) << "ended 30 frames after it was lit";
    EXPECT_EQ(chips, 1) << "the chips, without their motion, go at once";
    EXPECT_EQ(count(boss, cEffWorkBossDead::kExplosion), 1);
    EXPECT_FLOAT_EQ(alpha(), 0.25f * 44.0f / 45.0f) << "the fade-out's first step";
    frames(1);
    EXPECT_TRUE(childrenOf<QorObjSeq>(boss).empty());
    frames(45);
    EXPECT_EQ(count(boss, cEffWorkBossDead::kBlackPanel), 0) << "the panel faded out and went";
    boss->end();
    frames(1);
}

} // namespace
