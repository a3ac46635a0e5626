#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cSceneManager.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/cBsWork.h"
#include "game/work/StageUtility.h"
#include "game/work/cEffWorkBossDead.h"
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
        registerParamTable("[Eff] ボス死亡演出", {cParamDef("キューブ生成個数", count)},
                           "EffWorkBossDeadParam");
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
            std::count_if(effects.begin(), effects.end(), [&](auto* e) { return e->getKind() == kind; }));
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
        EXPECT_EQ(count(boss, cEffWorkBossDead::kCube), cubes);
        EXPECT_EQ(boss->mVisible, 0);
        EXPECT_FALSE(boss->isDefenseEnable());
        EXPECT_EQ(boss->getEventStatus(), calcNameHash("死亡変身"));

        boss->stopCoroutines(cActWork::kOrderAction);
        frames(1);
        EXPECT_TRUE(childrenOf<QorObjSeq>(boss).empty()) << "the death pictures go";
        EXPECT_EQ(count(boss, cEffWorkBossDead::kCube), cubes) << "the effects stay";
        EXPECT_FALSE(boss->mDone);
        boss->end();
        frames(1);
    }
}

TEST_F(BossDeath, TheWholeSequenceRunsToItsEnd) {
    DyingBoss* boss = add(new DyingBoss({}));
    int frame = 0;
    while (!boss->mDone && frame++ < 1000) frames(1);
    EXPECT_TRUE(boss->mDone);
    EXPECT_EQ(count(boss, cEffWorkBossDead::kExplosion), 1);
    EXPECT_EQ(count(boss, cEffWorkBossDead::kWhiteChip), 1);
    frames(1);
    EXPECT_TRUE(childrenOf<QorObjSeq>(boss).empty());
    boss->end();
    frames(1);
}

} // namespace
