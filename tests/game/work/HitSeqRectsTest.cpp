// A hit work's object sequence, linked to its hit parameters, supplies the
// work's attack and defence rectangles from the patterns it shows.
#include "engine/objseq/QorObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cActWork.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/cTweenedObjSeq.h"
#include "tests/game/work/PatternSequence.h"
#include "tests/game/work/WorkFixture.h"

#include <array>
#include <vector>

namespace {

using namespace pattern_sequence;
using Rect = std::array<int32_t, 5>;

struct Body {
    const QorObjParams* node = nullptr;
    std::vector<Rect> rects;
};

std::vector<Body> bodiesOf(const std::vector<QorSHitEng::QorHitBody>& bodies) {
    std::vector<Body> out;
    for (const QorSHitEng::QorHitBody& body : bodies) {
        Body& b = out.emplace_back();
        b.node = body.node;
        for (uint32_t i = 0; i < body.count; ++i) {
            const HitRect& r = body.rects[i];
            b.rects.push_back({r.centerX, r.centerY, r.width, r.height, int32_t(r.tag)});
        }
    }
    return out;
}

struct HitSeqRects : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSResPool::create();
        res = load();
        app = QorSApplication::getInstance();
        app->update();
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        res.reset();
        QorSResPool::destroy();
        WorkFixture::TearDown();
    }
    cActWork::SPtr makeWork(float x = 0.0f) {
        cActWork::SPtr work(new cActWork());
        app->addTask(work.get());
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().commitPosition();
        work->hitInitialize(cHitWork::HitInitializeParams(0, attacks, 1, defenses, 1, {100.0f}, nullptr, 0));
        return work;
    }
    // The attack and defence bodies the work hands the hit engine this frame.
    struct Frame {
        std::vector<Body> attack, defense;
    };
    Frame handOver(cHitWork& work) {
        work.mHitParams->prepareFrame();
        Frame f{bodiesOf(work.mHitParams->mAttackBodies), bodiesOf(work.mHitParams->mDefenseBodies)};
        work.mHitParams->postFrame(1.0f);
        return f;
    }

    QorResObjSeq::SPtr res;
    QorSApplication* app = nullptr;
    Hit::AttackParams attacks[1] = {Hit::AttackParams(2, 0, cHitPow(40.0f), 5, 0, 0, 0)};
    Hit::DefenseParams defenses[1] = {Hit::DefenseParams(2, 3, 0, 0)};
};

TEST_F(HitSeqRects, ALinkedSequenceGivesTheRectanglesOfThePatternItShows) {
    struct Case {
        const char* name;
        bool link;
        bool tweened;
    };
    for (const Case& c :
         {Case{"linked", true, false}, Case{"tweened", true, true}, Case{"unlinked", false, false}}) {
        SCOPED_TRACE(c.name);
        cActWork::SPtr work = makeWork();
        QorObjSeq* seq = c.tweened ? work->createTweenedObjSeq(kRes, c.link, nullptr)
                                   : work->createObjSeq(kRes, c.link, nullptr);
        ASSERT_NE(seq->playSequence(kSeq), nullptr);
        const QorObjParams* node = seq->getMapNode(kNode);

        app->update();
        Frame f = handOver(*work);
        if (!c.link) {
            EXPECT_TRUE(f.attack.empty());
            EXPECT_TRUE(f.defense.empty());
            work->end();
            continue;
        }
        ASSERT_EQ(f.attack.size(), 1u);
        EXPECT_EQ(f.attack[0].node, node) << "placed by the node, not the work";
        EXPECT_EQ(f.attack[0].rects, (std::vector<Rect>{{0, 0, 10, 10, 0}}));
        ASSERT_EQ(f.defense.size(), 1u);
        EXPECT_EQ(f.defense[0].rects, (std::vector<Rect>{{1, 2, 3, 4, 0}}));
        EXPECT_TRUE(handOver(*work).attack.empty()) << "taken once";

        // Two steps without a judge between count once.
        app->update();
        app->update();
        f = handOver(*work);
        EXPECT_EQ(f.attack.size(), 1u);
        EXPECT_EQ(f.defense.size(), 1u);

        // Frame 4 shows pattern 1: two attack rectangles, no defence.
        app->update();
        handOver(*work);
        app->update();
        f = handOver(*work);
        ASSERT_EQ(f.attack.size(), 1u);
        EXPECT_EQ(f.attack[0].rects, (std::vector<Rect>{{5, 6, 20, 20, 0}, {7, 8, 2, 2, 1}}));
        EXPECT_TRUE(f.defense.empty());
        work->end();
    }
}

TEST_F(HitSeqRects, ASecondHandOverBeforeTheJudgeKeepsTheFirstBodiesRectangles) {
    cActWork::SPtr work = makeWork();
    ASSERT_NE(work->createObjSeq(kRes, true, nullptr)->playSequence(kSeq), nullptr);
    app->update();
    work->mHitParams->prepareFrame();
    app->update();
    work->mHitParams->prepareFrame();
    const std::vector<Body> attack = bodiesOf(work->mHitParams->mAttackBodies);
    const std::vector<Body> defense = bodiesOf(work->mHitParams->mDefenseBodies);
    work->mHitParams->postFrame(1.0f);
    ASSERT_EQ(attack.size(), 2u);
    for (const Body& body : attack) EXPECT_EQ(body.rects, (std::vector<Rect>{{0, 0, 10, 10, 0}}));
    ASSERT_EQ(defense.size(), 2u);
    for (const Body& body : defense) EXPECT_EQ(body.rects, (std::vector<Rect>{{1, 2, 3, 4, 0}}));
    work->end();
}

TEST_F(HitSeqRects, ASequenceMadeBeforeTheHitOrGoneBeforeTheJudgeGivesNothing) {
    cActWork::SPtr early(new cActWork());
    app->addTask(early.get());
    EXPECT_EQ(early->createObjSeq(kRes, true, nullptr)->getHitRectSink(), nullptr);

    cActWork::SPtr work = makeWork();
    QorObjSeq* seq = work->createObjSeq(kRes, true, nullptr);
    ASSERT_NE(seq->playSequence(kSeq), nullptr);
    app->update();
    seq->detach(true);
    const Frame f = handOver(*work);
    EXPECT_TRUE(f.attack.empty());
    EXPECT_TRUE(f.defense.empty());
}

TEST_F(HitSeqRects, TheJudgeMeetsTheRectanglesWhereTheNodeHasMovedThem) {
    QorHitContext world;
    QorTSharedPointer<cHitInfo> info(new cHitInfo());
    QorSHitEng::create()->setContext(&world);
    OzrcHitSys::create()->setHitInfo(info.get());
    cHitControl::create();

    cActWork::SPtr attacker = makeWork();
    attacker->mHitParams->mAttackGroup = 0;
    attacker->mHitParams->mDefenseGroup = 0;
    QorObjSeq* seq = attacker->createObjSeq(kRes, true, nullptr);
    ASSERT_NE(seq->playSequence(kSeq), nullptr);
    // The node moves right 10 a frame; the defender's box covers x 95 to 105.
    cActWork::SPtr defender = makeWork(100.0f);
    const HitRect body{0, 0, 10, 10, 0};
    defender->setDefenseRects(&body, 1);
    defender->mHitParams->mAttackGroup = 1;
    defender->mHitParams->mDefenseGroup = 2;

    float firstHitX = -1.0f;
    for (int frame = 0; frame < 12 && firstHitX < 0.0f; ++frame) {
        app->update();
        QorSHitEng::getInstance()->clearAll();
        cHitControl::getInstance()->update(1.0f);
        if (defender->getVitalTotal() < 100.0f) firstHitX = seq->getMapNode(kNode)->mChannels[7];
    }
    // Pattern 1's rectangle (centre 5, width 20) first touches the box at 80.
    EXPECT_EQ(firstHitX, 80.0f);

    cHitControl::destroy();
    OzrcHitSys::destroy();
    QorSHitEng::destroy();
}

} // namespace
