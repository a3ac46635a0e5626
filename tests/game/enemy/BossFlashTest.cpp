#include "engine/objseq/QorObjSeq.h"
#include "game/enemy/cBsWork.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWorkOneshot.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <string>

namespace {

struct BossFlash : EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        boss = add(new cBsWork());
        boss->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindGeneric, nullptr, 0, nullptr, 0,
                                                          {10.0f}, nullptr, 0));
    }
    void TearDown() override {
        boss->end();
        frames(1);
        EnemyFixture::TearDown();
    }
    bool shielded() const { return boss->testExtraDefenseFlags2(0x80); }
    // W while the picture is white, . otherwise, one letter a frame.
    std::string pattern(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            frames(1);
            out += seq->mAddColor == QorColor{1.0f, 1.0f, 1.0f, 0.0f} ? 'W' : '.';
        }
        return out;
    }

    cBsWork* boss = nullptr;
    QorTSharedPointer<QorObjSeq> seq{new QorObjSeq(nullptr, nullptr)};
};

TEST_F(BossFlash, BlinksTwoFramesOnTwoOffInTheBossesTime) {
    boss->startDamageFlash(seq.get(), 7.0f, 0);
    EXPECT_EQ(pattern(10), "WW..WW....") << "8 frames for a duration of 7";
    boss->mSpeed = 0.5f;
    boss->startDamageFlash(seq.get(), 7.0f, 0);
    EXPECT_EQ(pattern(8), "WWWW....") << "half the time scale, twice as long";
}

TEST_F(BossFlash, ADurationOf0IsWhiteForOneStep) {
    boss->startDamageFlash(seq.get(), 0.0f, 0);
    EXPECT_EQ(pattern(3), "W..");
}

TEST_F(BossFlash, TheShieldGoesWithTheFlash) {
    struct Case {
        const char* what;
        void (*endIt)(BossFlash& test);
    };
    const Case cases[] = {
        {"the picture is destroyed", [](BossFlash& t) { t.seq.reset(); }},
        {"the boss switches its action",
         [](BossFlash& t) {
             t.boss->changeAction("coIdle", &cBsWork::coDamageEff, new cBsWork::QorCoArgscoDamageEff());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seq = new QorObjSeq(nullptr, nullptr);
        boss->startDamageFlash(seq.get(), 100.0f, 1);
        frames(1);
        EXPECT_TRUE(shielded());
        c.endIt(*this);
        frames(1);
        EXPECT_FALSE(shielded());
        boss->stopCoroutines(cActWork::kOrderAction);
    }
    boss->startDamageFlash(nullptr, 100.0f, 1);
    frames(1);
    EXPECT_FALSE(shielded()) << "no picture: no shield";
}

TEST_F(BossFlash, TheDamageEffectMirrorsWithTheBoss) {
    boss->setFlip(0, 1);
    QorTSharedPointer<Eff::OneShot::cEffWorkOneshot> effect = boss->playDamageEffect(true);
    EXPECT_EQ(effect->mParams.scale.x, -1.0f);
    EXPECT_EQ(effect->mParams.scale.y, 1.0f);
    EXPECT_EQ(effect->mParams.resource, 0xE25196EFu);
    EXPECT_EQ(effect->mParams.layer, 9u);
}

} // namespace
