#include "game/enemy/zako/cZkWork17.h"
#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/debug/cParamTable.h"
#include "game/enemy/zako/ZkBurst.h"
#include "game/sound/cSoundManager.h"
#include "game/work/cWorkHitScore.h"
#include "game/work/cWorkSetKinds.h"
#include "game/work/effect/cEffWork00.h"
#include "tests/game/enemy/zako/ZakoFixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// A player-side work whose attack of the kind covers the springer.
class Striker : public cActWork {
public:
    explicit Striker(int32_t kind) : mAttack(2, 0, cHitPow(10.0f), kind, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
    }
    static constexpr HitRect kReach = {0, 16, 64, 64, 0};
    Hit::AttackParams mAttack;
};

// A player-side work in the springer's body with a defence of the flags.
class Target : public cActWork {
public:
    Target(uint32_t flags, uint32_t flags2) : mDefense(2, 3, flags, flags2) {
        hitInitialize(
            HitInitializeParams(kHitKindPlayerShot, nullptr, 0, &mDefense, 1, {100.0f}, nullptr, 0));
        setDefenseRects(&kBody, 1);
        setHitEnable(true);
    }
    static constexpr HitRect kBody = {0, 16, 32, 32, 0};
    Hit::DefenseParams mDefense;
};

bool same(const HitRect& a, const HitRect& b) {
    return a.centerX == b.centerX && a.centerY == b.centerY && a.width == b.width && a.height == b.height &&
           a.tag == b.tag;
}

bool sameRects(const std::vector<HitRect>& list, std::initializer_list<HitRect> expected) {
    return list.size() == expected.size() && std::equal(list.begin(), list.end(), expected.begin(), same);
}

struct Springer : ZakoFixture {
    // A springer standing on the ground at x, made by its kind row with the
    // second creation value; in the tree, not yet stepped.
    QorTSharedPointer<cZkWork17> make(float x, int32_t second, int32_t tag = 0) {
        const QorSSetEng::QorKind* row = kindRow();
        const math::Vector3 point{x, kGround, 0.0f};
        QorTSharedPointer<cZkWork17> springer(
            dynamic_cast<cZkWork17*>(row->create(&point, 0, 0, second, 0, 0, tag)));
        EXPECT_NE(springer.get(), nullptr);
        add(springer.get());
        return springer;
    }
    static const QorSSetEng::QorKind* kindRow() {
        for (const QorSSetEng::QorKind& row : getWorkSetKinds())
            if (row.code == 0x10042) return &row;
        return nullptr;
    }
    template <class T> T* placeAt(T* work, float x) {
        place(work, x, kGround);
        return add(work);
    }
    static bool acting(cWork& work, const char* action) { return work.mActionHash == calcNameHash(action); }
    static float x(cWork& work) { return work.getPos().x; }
    static const std::vector<HitRect>& attackRects(cHitWork& work) {
        return work.mHitParams->mRectSet.mAttack.getRects();
    }
    static void setParam(const char* name, float value) {
        cParamTable* table = getParamTable(calcNameHash(cZkWork17::kParamTitle));
        for (cParamDef& def : table->mParams)
            if (std::strcmp(def.mName.getText(), name) == 0) def.mValue = std::bit_cast<uint32_t>(value);
    }
    // The player of the latest play of the code.
    QorSSoundEng::QorPlayer* heldPlayer(uint64_t code) {
        auto* controller =
            QorDTI::castTo<cSoundSEController>(application->getSoundManager()->getSEController());
        const auto& entries = controller->getEntries();
        const auto last =
            std::find_if(entries.rbegin(), entries.rend(), [&](const auto& e) { return e.code == code; });
        return last == entries.rend() ? nullptr : last->player.get();
    }
    // One frame in which a striker of the kind covers the springer; it has
    // gone by the next hit pass.
    void strike(cZkWork17& springer, int32_t kind) {
        Striker* striker = placeAt(new Striker(kind), x(springer));
        frames(1);
        striker->end();
    }
};

constexpr float kNoPlayer = NAN;

TEST_F(Springer, TheKindRowMakesASpringerWithItsPointsRecordsAndNoGauge) {
    const QorSSetEng::QorKind* row = kindRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rootIndex, 6);
    EXPECT_STREQ(row->resources, "#CgAssets_OBJ_Zk_Zk17_Zk17_osb");
    EXPECT_EQ(row->radius, 64.0f);
    EXPECT_EQ(calcNameHash(row->resources + 1), cZkWork17::kResource);

    QorTSharedPointer<cZkWork17> springer = make(300.0f, 1, 9);
    EXPECT_EQ(springer->mWorkType, 66);
    EXPECT_EQ(springer->getDTI(), &cZkWork17::sMyDTI);
    EXPECT_STREQ(cZkWork17::sMyDTI.getName(), "cZkWork17");
    EXPECT_EQ(cZkWork17::sMyDTI.getParent(), &cZkWork::sMyDTI);
    EXPECT_EQ(springer->mNodeType, 9u);
    EXPECT_EQ(springer->getCenterPos().y, kGround + 16.0f);
    math::Vector3 gauge;
    springer->getVitalGaugePos(gauge);
    EXPECT_EQ(gauge.x, 300.0f);
    EXPECT_EQ(gauge.y, kGround + 38.0f);
    EXPECT_STREQ(springer->getParamName(), "ZK17");
    QorObjSeq* seq = sequenceOf(springer.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getResourceKey(), cZkWork17::kResource);
    EXPECT_EQ(seq->getDrawPriority(), 64);

    frames(1);
    EXPECT_TRUE(acting(*springer, "co_ActionMove"));
    EXPECT_EQ(springer->mVitalGaugeOn, 0) << "no vital gauge shown";
    EXPECT_EQ(springer->getVitalTotal(), 120.0f) << "ZK17's vital";
    EXPECT_EQ(springer->mHitScore->mScoreKind, 0);
    EXPECT_TRUE(springer->isDefenseEnable());
    EXPECT_TRUE(springer->mHitParams->mAttackEnabled);
    EXPECT_TRUE(sameRects(attackRects(*springer), {cZkWork17::kBodyRect}));
    EXPECT_TRUE(sameRects(springer->mHitParams->mRectSet.mDefense.getRects(), {cZkWork17::kBodyRect}));
    const cHitParams& hit = *springer->mHitParams;
    ASSERT_EQ(hit.mAttackCount, 2);
    EXPECT_EQ(hit.mAttackTables[0][0].mPow.mType.getFloat(), 15.0f) << "本体攻撃力";
    EXPECT_EQ(hit.mAttackTables[0][1].mPow.mType.getFloat(), 20.0f) << "変形後攻撃力";
    EXPECT_EQ(hit.mAttackTables[0][1].mBase.mAttackKind, 27);
    ASSERT_EQ(hit.mDefenseCount, 1);
    EXPECT_EQ(hit.mDefenseTables[0][0].mBase.mDefenseKind, 3);
    EXPECT_EQ(hit.mDefenseTables[0][0].mBase.mDefenseFlags, 0x2000u);
    EXPECT_EQ(hit.mDefenseTables[0][0].mBase.mDefenseFlags2, 0x40u);

    for (const auto& made :
         {cZkWork17::SPtr(static_cast<cZkWork17*>(cZkWork17::sMyDTI.create())),
          cZkWork17::SPtr(static_cast<cZkWork17*>(cZkWork17::sMyDTI.createWithArgs(1, 2, 3, 4)))}) {
        EXPECT_EQ(made->mNodeType, 0u) << "the descriptor's fifth value is 0";
        EXPECT_EQ(made->mWorkType, 66);
    }
}

TEST_F(Springer, TheSecondCreationValuePicksTheWalk) {
    struct Case {
        const char* what;
        int32_t second;
        float playerX;
        float step;
    };
    const Case cases[] = {
        {"1: toward +x", 1, kNoPlayer, 3.0f},
        {"0: toward -x", 0, kNoPlayer, -3.0f},
        {"2: toward a player on the right", 2, 400.0f, 3.0f},
        {"2: toward a player on the left", 2, 200.0f, -3.0f},
        {"2 without a player: stands", 2, kNoPlayer, 0.0f},
        {"anything else: stands", 7, 400.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        cActWork::SPtr player = std::isnan(c.playerX) ? nullptr : makePlayer(c.playerX, kGround);
        QorTSharedPointer<cZkWork17> springer = make(300.0f, c.second);
        frames(1);
        EXPECT_EQ(x(*springer), 300.0f + c.step) << "walking from the first frame";
        frames(10);
        EXPECT_EQ(x(*springer), 300.0f + 11.0f * c.step);
        EXPECT_EQ(framesOf(cZkWork17::kWalkSound).size(), 1u);
        springer->end();
        frames(1);
    }
}

TEST_F(Springer, AWallOnEitherSideTurnsIt) {
    QorTSharedPointer<cZkWork17> springer = make(560.0f, 1);
    std::vector<float> turns;
    float last = x(*springer), heading = 1.0f;
    for (int i = 0; i < 400 && turns.size() < 2; ++i) {
        frames(1);
        const float now = x(*springer);
        if ((now - last) * heading < 0.0f) {
            turns.push_back(last);
            heading = -heading;
        }
        last = now;
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0], kRightWall - 16.0f, 3.0f) << "its body touches the right wall";
    EXPECT_NEAR(turns[1], kLeftWall + 16.0f, 3.0f) << "then the left one";
    EXPECT_EQ(springer->getPos().y, kGround);
    EXPECT_EQ(framesOf(cZkWork17::kWalkSound).size(), 1u) << "turning keeps the walk going";
}

TEST_F(Springer, EachHitPicksItsReactionThroughTheJudge) {
    struct Case {
        const char* what;
        std::optional<int32_t> strikeKind;
        uint32_t targetFlags, targetFlags2;
        const char* action;
    };
    const Case cases[] = {
        {"a guarded attack of kind 5", 5, 0, 0, "co_ActionAttack"},
        {"a guarded attack of kind 0", 0, 0, 0, "co_ActionRecoil"},
        {"a guarded attack of kind 6", 6, 0, 0, "co_ActionRecoil"},
        {"kind 13 is never guarded", 13, 0, 0, "co_ActionDead"},
        {"kind 18 is never guarded", 18, 0, 0, "co_ActionDead"},
        {"its body damages", std::nullopt, 0, 0, "co_ActionAttack"},
        {"its body meets a hyper guard", std::nullopt, 0x1, 0, "co_ActionAttack"},
        {"its body is guarded", std::nullopt, 0, 0x100, "co_ActionMove"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cZkWork17> springer = make(300.0f, 5);
        cActWork* other = c.strikeKind ? static_cast<cActWork*>(new Striker(*c.strikeKind))
                                       : new Target(c.targetFlags, c.targetFlags2);
        placeAt(other, 300.0f);
        frames(1);
        EXPECT_TRUE(acting(*springer, c.action));
        other->end();
        springer->end();
        frames(1);
    }
}

TEST_F(Springer, WhileAttackingOrRecoilingOnlyADefeatActs) {
    struct Case {
        const char* what;
        int32_t first;
        const char* action;
        uint64_t startSound;
    };
    const Case cases[] = {
        {"attacking", 5, "co_ActionAttack", cZkWork17::kDeformSound},
        {"recoiling", 0, "co_ActionRecoil", cZkWork17::kRecoilSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        QorTSharedPointer<cZkWork17> springer = make(300.0f, 5);
        frames(1);
        strike(*springer, c.first);
        for (int32_t kind : {5, 0, 6}) strike(*springer, kind);
        EXPECT_TRUE(acting(*springer, c.action));
        EXPECT_EQ(framesOf(c.startSound).size(), 1u) << "never started again";
        EXPECT_FALSE(springer->mCanReact);
        strike(*springer, 13);
        EXPECT_TRUE(acting(*springer, "co_ActionDead"));
        frames(2);
        EXPECT_EQ(springer->getParent(), nullptr);
    }
}

TEST_F(Springer, TheAttackDeformsThrustsItsSpikesForTheirTimeAndFoldsBack) {
    struct Case {
        float spikeTime;
        std::vector<int> spikeSounds;
        int foldBack;
    };
    std::vector<int> every4;
    for (int t = 14; t <= 66; t += 4) every4.push_back(t);
    const Case cases[] = {{60.0f, every4, 70}, {4.0f, {}, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spikeTime);
        setParam("攻撃持続フレーム", c.spikeTime);
        sounds.clear();
        frame = 0;
        QorTSharedPointer<cZkWork17> springer = make(300.0f, 1);
        strike(*springer, 5);
        const float stopped = x(*springer);
        const int walkAgain = c.foldBack + 15 + 30;
        bool stillUntilWalk = true, bodyUntilSpikes = true, reactedEarly = false;
        while (frame < walkAgain) {
            frames(1);
            if (frame < walkAgain) stillUntilWalk &= x(*springer) == stopped;
            if (frame < 10) bodyUntilSpikes &= sameRects(attackRects(*springer), {cZkWork17::kBodyRect});
            if (frame == 10) {
                EXPECT_TRUE(
                    sameRects(attackRects(*springer), {cZkWork17::kSpikeRects[0], cZkWork17::kSpikeRects[1],
                                                       cZkWork17::kSpikeRects[2]}))
                    << "spikes the frame after the deform: no wait before them";
            }
            if (frame == c.foldBack) {
                EXPECT_TRUE(sameRects(attackRects(*springer), {cZkWork17::kBodyRect}));
            }
            if (frame < walkAgain) reactedEarly |= springer->mCanReact;
        }
        EXPECT_TRUE(stillUntilWalk);
        EXPECT_TRUE(bodyUntilSpikes);
        EXPECT_FALSE(reactedEarly);
        EXPECT_EQ(framesOf(cZkWork17::kDeformSound), std::vector<int>{2});
        EXPECT_EQ(framesOf(cZkWork17::kSpikeSound), c.spikeSounds);
        EXPECT_EQ(framesOf(cZkWork17::kFoldBackSound), std::vector<int>{c.foldBack});
        EXPECT_EQ(framesOf(cZkWork17::kWalkSound), (std::vector<int>{1, walkAgain}));
        EXPECT_TRUE(acting(*springer, "co_ActionMove"));
        EXPECT_TRUE(springer->mCanReact);
        EXPECT_EQ(x(*springer), stopped + 3.0f) << "walking on";
        springer->end();
        frames(1);
    }
}

TEST_F(Springer, TheRecoilSlidesTowardTheSideThePlayerMovedToThenRests) {
    struct Case {
        const char* what;
        float playerStep;
        int32_t second;
        float side;
    };
    const Case cases[] = {
        {"the player went right", 2.0f, 0, 1.0f},
        {"the player stood", 0.0f, 0, 1.0f},
        {"the player went left", -2.0f, 1, -1.0f},
        {"no player: it keeps its way", kNoPlayer, 0, -1.0f},
        {"no player, the other way", kNoPlayer, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        frame = 0;
        cActWork* player = nullptr;
        if (!std::isnan(c.playerStep)) {
            player = add(makePlayer(200.0f, kGround).get());
            player->getTween().setMotion(QorTween::kPositionX, c.playerStep, 0.0f, QorTween::kEndless);
        }
        QorTSharedPointer<cZkWork17> springer = make(300.0f, c.second);
        strike(*springer, 0);
        const float from = x(*springer);
        frames(1);
        QorTween& tween = springer->getTween();
        ASSERT_TRUE(tween.hasMotion(QorTween::kPositionX));
        EXPECT_FLOAT_EQ(tween.getMotion(QorTween::kPositionX).duration, 19.2f);
        EXPECT_FLOAT_EQ(tween.getAcceleration(QorTween::kPositionX), -c.side * 25.0f / 96.0f);
        EXPECT_NEAR(x(*springer) - from, c.side * (5.0f - 25.0f / 192.0f), 1e-4f) << "starting at 5";
        frames(19);
        EXPECT_FALSE(tween.hasMotion(QorTween::kPositionX)) << "at rest after 19.2 frames";
        EXPECT_NEAR((x(*springer) - from) * c.side, 48.0f, 0.1f);
        QorSSoundEng::QorPlayer* slide = heldPlayer(cZkWork17::kRecoilSound);
        ASSERT_NE(slide, nullptr);
        frames(180);
        EXPECT_TRUE(acting(*springer, "co_ActionRecoil")) << "resting 180 frames";
        EXPECT_FALSE(slide->getFlags() & QorSSoundEng::QorPlayer::kStopping);
        frames(1);
        EXPECT_TRUE(acting(*springer, "co_ActionMove"));
        EXPECT_TRUE(slide->getFlags() & QorSSoundEng::QorPlayer::kStopping) << "its sound stops with it";
        EXPECT_EQ(framesOf(cZkWork17::kRecoilSound), std::vector<int>{2});
        if (player) player->end();
        springer->end();
        frames(1);
    }
}

TEST_F(Springer, ADefeatBurstsItInAnyState) {
    struct Case {
        const char* what;
        std::optional<int32_t> before;
    };
    const Case cases[] = {{"walking", std::nullopt}, {"attacking", 5}, {"recoiling", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.clear();
        scatters.clear();
        itemDrops().clear();
        QorTSharedPointer<cZkWork17> springer = make(300.0f, 1);
        frames(1);
        QorSSoundEng::QorPlayer* walk = heldPlayer(cZkWork17::kWalkSound);
        ASSERT_NE(walk, nullptr);
        if (c.before) strike(*springer, *c.before);
        frames(5);
        const size_t effects = context.getTaskRoot(9)->getChildList().size();
        strike(*springer, 13);
        const math::Vector3 centre = springer->getCenterPos();
        const int defeat = frame + 1;
        frames(1);

        EXPECT_TRUE(sameRects(attackRects(*springer), {cZkWork17::kDeadRect}));
        EXPECT_FALSE(springer->mHitParams->mAttackEnabled);
        EXPECT_FALSE(springer->isDefenseEnable());
        const auto& enemies = getEmWorkGroup().getWorkList();
        EXPECT_TRUE(std::none_of(enemies.begin(), enemies.end(),
                                 [&](const auto& e) { return e.mWork == springer.get(); }));
        EXPECT_EQ(sequenceOf(springer.get())->mVisible, 0);
        EXPECT_TRUE(walk->getFlags() & QorSSoundEng::QorPlayer::kStopping) << "the walk ended";
        ASSERT_EQ(itemDrops().size(), 1u);
        EXPECT_EQ(itemDrops()[0].position.y, centre.y) << "the reward at the centre";
        EXPECT_EQ(itemDrops()[0].row, 1u);

        const auto& roots9 = context.getTaskRoot(9)->getChildList();
        ASSERT_EQ(roots9.size(), effects + 1);
        auto* explosion = dynamic_cast<cEffWork00*>(roots9.back().get());
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(explosion->mCreateArg0, 0) << "the explosion of kind 0";
        EXPECT_EQ(explosion->getPos().x, centre.x);
        EXPECT_EQ(explosion->getPos().y, centre.y);
        EXPECT_EQ(sequenceOf(explosion)->getDrawPriority(), 167);
        EXPECT_EQ(soundsIn(defeat), std::vector<uint64_t>{ZkBurst::kBurstSound});

        ASSERT_EQ(scatters.size(), 2u);
        const cEffWork02::ScatterParams& own = scatters[0].params;
        const cEffWork02::ScatterParams& common = scatters[1].params;
        EXPECT_EQ(scatters[0].frame, defeat);
        EXPECT_EQ(own.resource, cZkWork17::kResource);
        EXPECT_EQ(common.resource, ZkBurst::kCommonDebrisResource);
        EXPECT_EQ(common.kinds, ZkBurst::getCommonPieceKinds());
        for (const cEffWork02::ScatterParams* s : {&own, &common}) {
            EXPECT_EQ(s->kindCount, 6u);
            EXPECT_EQ(s->origin.x, centre.x);
            EXPECT_EQ(s->origin.y, centre.y);
            EXPECT_EQ(s->scale.x, 1.0f);
        }
        uint32_t pieces = 0;
        for (uint32_t i = 0; i < own.kindCount; ++i) pieces += own.kinds[i].count + own.kinds[i].extraCount;
        EXPECT_EQ(pieces, 9u) << "4 + 5 x 1 of its own";

        EXPECT_NE(springer->mEnd, 0);
        frames(1);
        EXPECT_EQ(springer->getParent(), nullptr) << "gone at its next update";
    }
}

TEST_F(Springer, ItsOwnPiecesAreThoseOfItsTable) {
    struct Piece {
        const char* motion;
        float radius;
        int32_t width, height;
        uint32_t count;
    };
    const Piece table[] = {{"破片01", 4.0f, 2, 10, 4}, {"破片02", 8.0f, 4, 12, 1},
                           {"破片03", 8.0f, 4, 12, 1}, {"破片04", 12.0f, 4, 12, 1},
                           {"破片05", 6.0f, 4, 12, 1}, {"破片06", 16.0f, 8, 16, 1}};
    QorTSharedPointer<cZkWork17> springer = make(300.0f, 1);
    frames(1);
    springer->spawnBreakPieces();
    ASSERT_EQ(scatters.size(), 2u);
    const cEffWork02::PieceKind* kinds = scatters[0].params.kinds;
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].motion);
        EXPECT_EQ(kinds[i].sequence, calcNameHash(table[i].motion));
        EXPECT_EQ(kinds[i].landingSequence, 0u);
        EXPECT_EQ(kinds[i].radius, table[i].radius);
        EXPECT_EQ(kinds[i].body.width, table[i].width);
        EXPECT_EQ(kinds[i].body.height, table[i].height);
        EXPECT_EQ(kinds[i].count, table[i].count);
        EXPECT_EQ(kinds[i].extraCount, 0u);
    }
}

TEST_F(Springer, RecordsAreTheFirstSpringersButOtherValuesApplyToLaterOnes) {
    QorTSharedPointer<cZkWork17> first = make(200.0f, 1);
    frames(1);
    setParam("本体攻撃力", 99.0f);
    setParam("変形後攻撃力", 99.0f);
    setParam("移動速度", 5.0f);
    QorTSharedPointer<cZkWork17> later = make(300.0f, 1);
    frames(1);
    EXPECT_EQ(later->mHitParams->mAttackTables[0], first->mHitParams->mAttackTables[0]) << "one shared table";
    EXPECT_EQ(later->mHitParams->mAttackTables[0][0].mPow.mType.getFloat(), 15.0f);
    EXPECT_EQ(later->mHitParams->mAttackTables[0][1].mPow.mType.getFloat(), 20.0f);
    EXPECT_EQ(x(*later), 305.0f) << "the new walking speed";
    frames(1);
    EXPECT_EQ(x(*first), 209.0f) << "the first keeps its own";
}

TEST_F(Springer, TheSampleResourcesHoldEveryMotionAndPiece) {
    QorTSharedPointer<cZkWork17> springer = make(300.0f, 1);
    QorObjSeq* own = sequenceOf(springer.get());
    for (const char* name : cZkWork17::kMotionNames)
        EXPECT_TRUE(own->hasSequence(calcNameHash(name))) << name;
    for (const char* name : {"破片01", "破片02", "破片03", "破片04", "破片05", "破片06"})
        EXPECT_TRUE(own->hasSequence(calcNameHash(name))) << name;
    EXPECT_EQ(own->getSequenceLength(calcNameHash("攻撃_変形")), tools::kSampleSpringerDeformFrames);
    cWork::SPtr holder(new cWork());
    QorObjSeq* common = holder->createObjSeq(ZkBurst::kCommonDebrisResource, nullptr, 0);
    for (uint32_t i = 0; i < ZkBurst::kCommonDebrisMotionCount; ++i)
        EXPECT_TRUE(common->hasSequence(ZkBurst::getCommonDebrisMotions()[i])) << i;
}

} // namespace

namespace {

TEST_F(Springer, WithoutARecoilDistanceOrSpeedItDoesNotSlide) {
    for (const char* name : {"リコイル距離", "リコイル初速度"}) {
        SCOPED_TRACE(name);
        registerZkWork17Params();
        setParam(name, 0.0f);
        frame = 0;
        sounds.clear();
        QorTSharedPointer<cZkWork17> springer = make(300.0f, 1);
        strike(*springer, 0);
        const float from = x(*springer);
        frames(1);
        EXPECT_TRUE(acting(*springer, "co_ActionRecoil"));
        EXPECT_FALSE(springer->getTween().hasMotion(QorTween::kPositionX));
        EXPECT_EQ(x(*springer), from);
        frames(180);
        EXPECT_TRUE(acting(*springer, "co_ActionMove")) << "only the rest after the recoil";
        EXPECT_TRUE(std::isfinite(x(*springer)));
        springer->end();
        frames(1);
    }
}

} // namespace
