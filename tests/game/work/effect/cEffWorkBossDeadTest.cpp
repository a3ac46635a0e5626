#include "game/work/effect/cEffWorkBossDead.h"
#include "game/debug/cParamTable.h"
#include "game/work/effect/cEffWorkOneshot.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Dead = cEffWorkBossDead;
constexpr uint32_t kBossRes = tools::kSampleTestBossDeadKey;

struct BossDead : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        Dead::registerParams();
    }
    void TearDown() override {
        Dead::registerParams();
        EffectFixture::TearDown();
    }
    // The pieces of the kind on task root 9, in the order made.
    std::vector<Dead*> pieces(int32_t kind) {
        std::vector<Dead*> out;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* piece = dynamic_cast<Dead*>(child.get()); piece && piece->mCreateArg0 == kind)
                out.push_back(piece);
        return out;
    }
    // Updates until the piece's end flag is set; the count, or -1 past the limit.
    int updatesToEnd(Dead* piece, int limit = 400) {
        for (int update = 1; update <= limit; ++update) {
            frame();
            if (piece->mEnd) return update;
        }
        return -1;
    }
    // A registered set with one definition changed.
    static void registerWith(int32_t index, int32_t value) {
        Dead::registerParams();
        getParamTable(calcNameHash(Dead::kParamTitle))->mParams[size_t(index)].mValue = uint32_t(value);
    }
    static float alpha(Dead* piece) { return piece->mHolders[0].mSeq->mModColor.a; }
};

TEST_F(BossDead, TheSetHoldsItsTwentySixDefinitionsInOrder) {
    const cParamTable* table = getParamTable(calcNameHash("[Eff] ボス死亡演出"));
    ASSERT_EQ(table->mParams.size(), 26u);
    EXPECT_STREQ(table->mHeaderName.getText(), "BossDeadEffParam");
    struct Def {
        int index;
        const char* name;
        int32_t type;
        float value;
    };
    const Def defs[] = {
        {0, "キューブ柱生成角度乱数幅", cParamDef::kTypeFloat, 80.0f},
        {2, "キューブ生成個数", cParamDef::kTypeInt, 25},
        {5, "キューブ挙動指定方法:0=速度指定|1=距離指定", cParamDef::kTypeInt, 1},
        {12, "キューブL減速度", cParamDef::kTypeFloat, 0.07f},
        {24, "キューブS最長生存時間", cParamDef::kTypeFloat, 30.0f},
        {25, "爆発前光集束終了後待機時間", cParamDef::kTypeFloat, 30.0f},
    };
    for (const Def& d : defs) {
        SCOPED_TRACE(d.index);
        const cParamDef& def = table->mParams[size_t(d.index)];
        EXPECT_STREQ(def.mName.getText(), d.name);
        EXPECT_EQ(def.mType, d.type);
        if (d.type == cParamDef::kTypeInt)
            EXPECT_EQ(Dead::getParamInt(d.index), int32_t(d.value));
        else
            EXPECT_EQ(Dead::getParamFloat(d.index), d.value);
    }
    registerWith(2, 7);
    EXPECT_EQ(Dead::getParamInt(2), 7) << "the registered value is read";
}

TEST_F(BossDead, AReadTheRegistryCannotAnswerGivesTheDefault) {
    registerParamTable("[Eff] ボス死亡演出", {cParamDef("キューブ生成個数", 3)}, "BossDeadEffParam");
    EXPECT_EQ(Dead::getParamInt(2), 3);
    EXPECT_EQ(Dead::getParamFloat(1), 66.0f);
    EXPECT_EQ(Dead::getParamInt(5), 1);
    EXPECT_EQ(Dead::getParamFloat(12), 0.07f);
}

TEST_F(BossDead, DescriptorOffsetsAndDirections) {
    EXPECT_STREQ(Dead::sMyDTI.getName(), "cEffWorkBossDead");
    EXPECT_EQ(Dead::sMyDTI.getParent(), &cEffWork::sMyDTI);
    struct Case {
        int32_t type;
        bool flag;
        float x, y;
    };
    for (const Case& c : {Case{21, true, -2, 52}, Case{21, false, 0, 52}, Case{22, true, 4, 3},
                          Case{22, false, 2, 2}, Case{5, true, 0, 0}}) {
        const math::Vector3 o = Dead::deathCentreOffset(c.type, c.flag);
        EXPECT_EQ(o.x, c.x) << c.type << c.flag;
        EXPECT_EQ(o.y, c.y) << c.type << c.flag;
        EXPECT_EQ(o.z, 0.0f);
    }
    const math::Vector3 turned = Dead::rotateDirection({0.0f, 2.0f, 5.0f}, 1.5707964f);
    EXPECT_NEAR(turned.x, -1.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-6f);
    EXPECT_EQ(turned.z, 0.0f);
}

TEST_F(BossDead, TheLightningTurnsWithinHalfTheWidthAndEndsWhenTornDown) {
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 40; ++i) {
        Dead::Ptr thunder = Dead::createBlackThunder({10.0f, 20.0f, 0.0f}, kBossRes);
        frame();
        const float r = thunder->getTween().getChannel(QorTween::kRotationZ);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
        ASSERT_LE(std::fabs(r), 0.6981318f);
        EXPECT_EQ(thunder->mHolders[0].mSeq->getResourceKey(), kBossRes);
        EXPECT_EQ(thunder->mHolders[0].mSeq->getSequenceId(), calcNameHash("黒雷"));
        thunder->end();
    }
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
    frame();

    Dead::Ptr thunder = Dead::createBlackThunder({}, kBossRes);
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_FALSE(thunder->mEnd) << "it never ends by itself";
    thunder->stopCoroutines(cActWork::kOrderAction);
    EXPECT_TRUE(thunder->mEnd);
}

TEST_F(BossDead, ThePanelIsMadeClearAndStepsItsAlphaToTheTarget) {
    camera->mPos = {100.0f, 50.0f, 0.0f};
    Dead::Ptr panel = Dead::createBlackFade();
    ASSERT_EQ(pieces(Dead::kBlackPanel).size(), 1u);
    EXPECT_EQ(panel->getPos().x, 100.0f);
    EXPECT_EQ(panel->getPos().y, 50.0f);
    QorObjSeq* seq = panel->mHolders[0].mSeq;
    EXPECT_EQ(seq->getDrawPriority(), 44);
    EXPECT_EQ(seq->getResourceKey(), Dead::kBossDeadResource);
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("黒フェード用"));
    EXPECT_EQ(seq->mModColor.r, 0.0f);
    EXPECT_EQ(seq->mModColor.a, 0.0f);

    panel->startActBlackPanel(0.25f, 30.0f, false);
    for (int update = 1; update <= 30; ++update) {
        frame();
        ASSERT_NEAR(alpha(panel.get()), 0.25f / 30.0f * float(update), 1e-5f) << update;
    }
    frame();
    EXPECT_EQ(alpha(panel.get()), 0.25f) << "exactly the target in the 31st";
    EXPECT_FALSE(panel->mEnd);

    // A later call goes from where the panel is.
    panel->startActBlackPanel(0.5f, 5.0f, false);
    frame();
    EXPECT_NEAR(alpha(panel.get()), 0.3f, 1e-5f);
    EXPECT_EQ(panel->mHolders[0].mSeq, seq) << "the panel keeps its picture";

    panel->startActBlackPanel(0.75f, 0.0f, true);
    frame();
    EXPECT_EQ(seq->mModColor.a, 0.75f);
    EXPECT_EQ(seq->mModColor.g, 0.0f);
    EXPECT_TRUE(panel->mEnd) << "no frames: the target and the end in the first update";
}

TEST_F(BossDead, BlackInOutShakesTheCameraDipsAndEnds) {
    EXPECT_FALSE(camera->mShake.isRunning());
    Dead::Ptr flash = Dead::createBlackInOut(3.0f, 0.2f);
    EXPECT_TRUE(camera->mShake.isRunning());
    QorObjSeq* seq = flash->mHolders[0].mSeq;
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("黒フェード用")) << "the panel's picture shows the dip";
    EXPECT_EQ(seq->getDrawPriority(), 44);
    frame();
    EXPECT_NEAR(alpha(flash.get()), 0.04f, 1e-6f) << "from clear";
    for (int i = 1; i < 5; ++i) frame();
    EXPECT_NEAR(alpha(flash.get()), 0.2f, 1e-6f) << "the top after five updates";
    frame();
    EXPECT_NEAR(alpha(flash.get()), 0.16f, 1e-6f) << "the target set, the way back begun";
    EXPECT_EQ(updatesToEnd(flash.get(), 20), 5);
    EXPECT_EQ(alpha(flash.get()), 0.0f);
}

TEST_F(BossDead, EachTimedPieceEndsAfterItsFrames) {
    struct Case {
        const char* what;
        std::function<Dead::Ptr()> make;
        int updates;
    };
    const Case cases[] = {
        {"impact", [] { return Dead::createChangeExplosion({}); }, 16},
        {"explosion", [] { return Dead::createExplosion({}); }, 93},
        // Its motion seen finished (as the chips see theirs), then 30 frames.
        {"gathering", [] { return Dead::createExplosionReady({}); }, 14 + 30},
        {"chips", [] { return Dead::createWhiteChip(); }, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dead::Ptr piece = c.make();
        EXPECT_EQ(updatesToEnd(piece.get()), c.updates);
        frame();
    }
}

TEST_F(BossDead, ChipsWithoutTheirMotionEndInTheFirstUpdate) {
    for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
        if (resource.key == Dead::kBossDeadResource) load(resource, "全体白チップ");
    Dead::Ptr chips = Dead::createWhiteChip();
    EXPECT_EQ(updatesToEnd(chips.get()), 1);
}

TEST_F(BossDead, ThePillarShakesLightsMakesItsOneShotAndSaysSo) {
    Dead::Ptr pillar = Dead::createCubePillar({40.0f, 60.0f, 0.0f}, kBossRes);
    frame();
    EXPECT_EQ(pillar->mHolders[0].mSeq->getSequenceId(), calcNameHash("キューブ柱　Set"));
    EXPECT_EQ(pillar->mHolders[0].mSeq->getResourceKey(), kBossRes);
    // The shake is a coroutine context of its own: its stop drops the count.
    const int32_t contexts = pillar->getContextCount();
    int stopped = 0, oneShot = 0, lit = 0;
    for (int update = 2; update <= 150; ++update) {
        frame();
        if (pillar->getContextCount() < contexts && !stopped) stopped = update;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* shot = dynamic_cast<Eff::OneShot::cEffWorkOneshot*>(child.get()); shot && !oneShot) {
                oneShot = update;
                EXPECT_EQ(shot->mParams.drawPriority, 168);
                EXPECT_EQ(shot->mParams.resource, Dead::kBossDeadResource);
                EXPECT_EQ(shot->mParams.sequence, calcNameHash("キューブ柱Eff発光　雷A"));
                EXPECT_EQ(shot->getPos().x, 40.0f);
                EXPECT_EQ(shot->getPos().y, 60.0f);
            }
        if ((pillar->mFlags & Dead::kFlagPillarLit) && !lit) lit = update;
    }
    EXPECT_EQ(stopped, 67) << "the wait of 66 frames ends in the 67th update";
    EXPECT_EQ(oneShot, 67);
    EXPECT_EQ(lit, 67 + 30);
    EXPECT_EQ(pillar->mHolders[1].mSeq->getSequenceId(), calcNameHash("キューブ柱Eff発光"));
    EXPECT_FALSE(pillar->mEnd) << "it stays until its driver ends it";
}

TEST_F(BossDead, TearingTheActionDownEndsOnlyTheShortLivedPieces) {
    struct Case {
        const char* what;
        std::function<Dead::Ptr()> make;
        bool ends;
    };
    const Case cases[] = {
        {"lightning", [] { return Dead::createBlackThunder({}, kBossRes); }, true},
        {"impact", [] { return Dead::createChangeExplosion({}); }, true},
        {"black in-out", [] { return Dead::createBlackInOut(1.0f, 0.2f); }, true},
        {"gathering", [] { return Dead::createExplosionReady({}); }, true},
        {"explosion", [] { return Dead::createExplosion({}); }, true},
        {"pillar", [] { return Dead::createCubePillar({}, kBossRes); }, false},
        {"chips", [] { return Dead::createWhiteChip(); }, false},
        {"panel",
         [] {
             Dead::Ptr panel = Dead::createBlackFade();
             panel->startActBlackPanel(1.0f, 30.0f, false);
             return panel;
         },
         false},
        {"cube", [] { return Dead::createCubeL({}, kBossRes, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dead::Ptr piece = c.make();
        frame();
        frame();
        ASSERT_FALSE(piece->mEnd);
        piece->stopCoroutines(cActWork::kOrderAction);
        EXPECT_EQ(bool(piece->mEnd), c.ends);
        piece->end();
        frame();
    }
}

TEST_F(BossDead, ALargeCubeTravelsFlashesSplitsIntoFourAndLingers) {
    Dead::Ptr cube = Dead::createCubeL({0.0f, 0.0f, 0.0f}, kBossRes, false);
    std::vector<int> white;
    int split = 0;
    float travelled = 0.0f;
    for (int update = 1; update <= 120 && !cube->mEnd; ++update) {
        frame();
        if (cube->mHolders[0].mSeq->mAddColor.r == 1.0f) white.push_back(update);
        if (!split && !pieces(Dead::kCubeM).empty()) {
            split = update;
            const math::Vector3 at = cube->getPos();
            travelled = std::sqrt(at.x * at.x + at.y * at.y);
            EXPECT_EQ(cube->mHolders[0].mSeq->getSequenceId(), calcNameHash("キューブ大　分裂eff"));
            for (Dead* medium : pieces(Dead::kCubeM))
                EXPECT_EQ(medium->mHolders[0].mSeq->getResourceKey(), kBossRes);
        }
        if (update == 2) {
            const uint32_t id = cube->mHolders[0].mSeq->getSequenceId();
            EXPECT_TRUE(id == calcNameHash("キューブ大A") || id == calcNameHash("キューブ大B"));
            const float s = cube->getTween().getChannel(QorTween::kScaleX);
            EXPECT_GE(s, 0.6f);
            EXPECT_LE(s, 1.0f);
            EXPECT_EQ(cube->getTween().getChannel(QorTween::kScaleY), s);
        }
    }
    // Updates count from 1: frames 87 to 89 white, the split in frame 90.
    EXPECT_EQ(white, (std::vector<int>{88, 89, 90}));
    EXPECT_EQ(split, 91);
    EXPECT_EQ(pieces(Dead::kCubeM).size(), 4u);
    EXPECT_GE(travelled, 96.0f - 0.01f);
    EXPECT_LE(travelled, 192.0f + 0.01f);
    EXPECT_TRUE(cube->mEnd) << "twelve frames after the split";
    EXPECT_TRUE(soundsPlayed().empty()) << "no split sound without the flag";
}

TEST_F(BossDead, ACubeLingersTwelveFramesAfterItsSplitEvenWithNoChildren) {
    for (const int32_t index : {3, 4}) {
        SCOPED_TRACE(index);
        registerWith(index, 0);
        Dead::Ptr cube = index == 3 ? Dead::createCubeL({}, kBossRes, false)
                                    : Dead::createCubeM({}, {0.0f, 1.0f, 0.0f}, kBossRes);
        const char* splitMotion = index == 3 ? "キューブ大　分裂eff" : "キューブ中　分裂eff";
        int split = 0, ended = 0;
        for (int update = 1; update <= 120 && !ended; ++update) {
            frame();
            if (!split && cube->mHolders[0].mSeq->getSequenceId() == calcNameHash(splitMotion))
                split = update;
            if (cube->mEnd) ended = update;
        }
        EXPECT_EQ(split, index == 3 ? 91 : 31);
        EXPECT_EQ(ended, split + 12);
        EXPECT_TRUE(pieces(index == 3 ? Dead::kCubeM : Dead::kCubeS).empty());
        frame();
    }
}

TEST_F(BossDead, ABurstMakesTwentyFiveLargeAHundredMediumAndFourHundredSmallCubes) {
    const std::vector<Dead::Ptr> burst = Dead::createCubeBurst({}, kBossRes);
    ASSERT_EQ(burst.size(), 25u);
    EXPECT_TRUE(burst[0]->mFlags & Dead::kFlagSplitSound);
    for (size_t i = 1; i < burst.size(); ++i) EXPECT_FALSE(burst[i]->mFlags & Dead::kFlagSplitSound);
    size_t medium = 0, small = 0;
    for (int update = 1; update <= 200; ++update) {
        frame();
        medium = std::max(medium, pieces(Dead::kCubeM).size());
        small = std::max(small, pieces(Dead::kCubeS).size());
    }
    EXPECT_EQ(medium, 100u);
    EXPECT_EQ(small, 400u);
    const std::vector<uint64_t> sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Dead::kSplitSound), 1) << "the first large cube only";
    EXPECT_TRUE(pieces(Dead::kCubeS).empty()) << "all gone";
}

TEST_F(BossDead, ASmallCubeShrinksLinearlyAndEndsTheUpdateAfterTheShrink) {
    Dead::Ptr cube = Dead::createCubeS({}, {1.0f, 0.0f, 0.0f}, kBossRes);
    frame();
    const float s1 = cube->getTween().getChannel(QorTween::kScaleX);
    frame();
    const float step = s1 - cube->getTween().getChannel(QorTween::kScaleX);
    ASSERT_GT(step, 0.0f);
    const float s0 = s1 + step;
    EXPECT_GE(s0 / step, 15.0f - 0.01f) << "a lifetime of 15 to 30 frames";
    EXPECT_LE(s0 / step, 30.0f + 0.01f);
    int dropped = 0;
    for (int update = 3; update <= 40; ++update) {
        frame();
        if (cube->mEnd) {
            EXPECT_EQ(update, dropped + 1);
            break;
        }
        ASSERT_NEAR(cube->getTween().getChannel(QorTween::kScaleY), s0 - step * float(update), 1e-4f);
        if (!cube->getTween().hasMotion(QorTween::kScaleX) && !dropped) dropped = update;
    }
    EXPECT_TRUE(cube->mEnd);
    EXPECT_NEAR(cube->getTween().getChannel(QorTween::kScaleX), 0.0f, step);
}

TEST_F(BossDead, InSpeedModeACubeSlowsToItsDecelerationAndDrifts) {
    registerWith(5, 0);
    Dead::Ptr cube = Dead::createCubeL({}, kBossRes, false);
    frame();
    const float start = std::hypot(cube->getTween().getVelocity(0), cube->getTween().getVelocity(1));
    EXPECT_GT(start, 2.9f);
    int drift = 0;
    for (int update = 2; update <= 85 && !drift; ++update) {
        frame();
        if (cube->getTween().getAcceleration(0) == 0.0f && cube->getTween().getAcceleration(1) == 0.0f)
            drift = update;
    }
    ASSERT_GT(drift, 0);
    EXPECT_NEAR(std::hypot(cube->getTween().getVelocity(0), cube->getTween().getVelocity(1)), 0.07f, 1e-5f);
}

TEST_F(BossDead, WithoutASceneEveryDrawIsZero) {
    application->setCurrentScene(nullptr);
    Dead::Ptr large = Dead::createCubeL({5.0f, 6.0f, 0.0f}, kBossRes, false);
    frame();
    EXPECT_EQ(large->mHolders[0].mSeq->getSequenceId(), calcNameHash("キューブ大A"));
    EXPECT_EQ(large->getTween().getChannel(QorTween::kRotationZ), 0.0f);
    EXPECT_EQ(large->getTween().getChannel(QorTween::kScaleX), 0.0f);
    EXPECT_EQ(large->getTween().getChannel(QorTween::kScaleY), 0.0f);
    EXPECT_EQ(large->getTween().getChannel(QorTween::kScaleZ), 1.0f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(large->getPos().x, 5.0f);
    EXPECT_EQ(large->getPos().y, 6.0f);

    // Speed mode: a direction whose y is exactly 0 drifts from the first update.
    registerWith(5, 0);
    Dead::Ptr medium = Dead::createCubeM({}, {1.0f, 0.0f, 0.0f}, kBossRes);
    frame();
    EXPECT_EQ(medium->getTween().getVelocity(0), 0.02f);
    EXPECT_EQ(medium->getTween().getAcceleration(0), 0.0f);
    EXPECT_EQ(medium->getTween().getVelocity(1), 0.0f);
    application->setCurrentScene(scene.get());
}

} // namespace
