#include "game/gimmick/cGmkWork17.h"

#include "game/app/GameParamTables.h"
#include "game/data/SaveManager.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/BrokenPiece.h"
#include "game/item/cItmWork02.h"
#include "game/player/cPlWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/hit/TestChipMap.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The floor's top at y 16; a wall from column 20 (x 320) rightwards; a ledge
// whose top is at y 96 for x below 64.
std::vector<std::string> boulderTestMap() {
    std::vector<std::string> rows;
    for (int i = 0; i < 14; ++i) rows.push_back(std::string(20, '.') + std::string(20, '#'));
    for (int i = 0; i < 5; ++i) rows.push_back("####" + std::string(16, '.') + std::string(20, '#'));
    rows.push_back(std::string(40, '#'));
    return rows;
}

struct CellBreak {
    math::Vector3 centre;
    float width;
    float height;
};

// Records the pad, the map cells broken and the navigator messages.
class RecordingBoulder : public cGmkWork17 {
public:
    RecordingBoulder(int32_t mode, int32_t point, int32_t item) : cGmkWork17(mode, point, item, 0, 0) {}
    void playVibration(float strength, float duration) override {
        vibrations.push_back({strength, duration});
        cGmkWork17::playVibration(strength, duration);
    }
    void breakCells(const math::Vector3& centre, float width, float height) override {
        cells.push_back({centre, width, height});
    }
    void showNavi(const char* name) override { navis.push_back(name); }
    void requestCameraShakeRaw(cShake::Request request) override { shakes.push_back(request); }

    std::vector<std::pair<float, float>> vibrations;
    std::vector<CellBreak> cells;
    std::vector<std::string> navis;
    std::vector<cShake::Request> shakes;
};

struct RollingBoulder : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        registerGmkWork17Params();
        manager = sGameManager::create();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        player.reset();
        app->rootTask->removeAllChildren();
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
        stage.reset();
        sGameManager::destroy();
        GimmickFixture::TearDown();
    }

    QorTSharedPointer<RecordingBoulder> make(float x, float y, int32_t mode, int32_t item = 0) {
        QorTSharedPointer<RecordingBoulder> boulder(new RecordingBoulder(mode, 0, item));
        place(boulder.get(), x, y);
        add(boulder.get());
        frames(2);
        return boulder;
    }
    // A player work with a terrain body, so that it can stand on the floor.
    cActWork::SPtr makePlayer(float x, float y) {
        cActWork::SPtr work(new cPlWork());
        place(work.get(), x, y);
        cAdjWork::AdjustInitializeParams body;
        body.box = {0, 16, 16, 32};
        body.terrainOn = 1;
        body.initialSnap = 1;
        work->adjustInitialize(body);
        add(work.get());
        QorWorkGroup::add(&getPlWorkGroup(), work.get());
        return work;
    }
    static void hit(cGmkWork17& boulder, int kind) {
        boulder.mHitParams->mHitState.mDefenseResult.mAttackKinds
            .mTable[cHitState::DefenseResult::AttackKind::eDamaged]
            .set(Hit::AttackKind::eId(kind));
    }
    std::vector<BrokenPiece::cPieceWork*> pieces() {
        std::vector<BrokenPiece::cPieceWork*> found;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* piece = dynamic_cast<BrokenPiece::cPieceWork*>(child.get())) found.push_back(piece);
        return found;
    }
    cItmWork02* item() {
        for (const auto& child : context.getTaskRoot(cItmWork::kLayer)->getChildList())
            if (auto* found = dynamic_cast<cItmWork02*>(child.get())) return found;
        return nullptr;
    }
    // Frames until the test holds, at most the limit; -1 when it never does.
    template <class Test> int framesUntil(int limit, Test test) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frames(1);
        }
        return -1;
    }

    sGameManager* manager = nullptr;
    QorTSharedPointer<TestChipMap> map{new TestChipMap(boulderTestMap(), {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    cActWork::SPtr player;
};

} // namespace

TEST_F(RollingBoulder, WaitsSolidHarmlessAndJudgesKinds) {
    QorTSharedPointer<RecordingBoulder> boulder = make(160.0f, 16.0f, 0);
    EXPECT_EQ(boulder->mWorkType, 50);
    EXPECT_STREQ(boulder->getParamName(), "GM17");
    const math::Vector3 centre = boulder->getCenterPos();
    EXPECT_EQ(centre.x, 160.0f);
    EXPECT_EQ(centre.y, 80.0f);
    EXPECT_FALSE(boulder->isHitAlive());
    EXPECT_FALSE(boulder->isVitalEmpty()) << "the GM17 record gives it a gauge";
    ASSERT_NE(boulder->getOwnObjAdjust(), nullptr);
    EXPECT_NE(boulder->getOwnObjAdjust()->getRingNext(), boulder->getOwnObjAdjust()) << "solid while waiting";
    EXPECT_EQ(boulder->mHitParams->mAttackEnabled, 0) << "harmless while waiting";
    EXPECT_EQ(boulder->mActionHash, calcNameHash("coActWait"));
    EXPECT_EQ(boulder->getGravity(), 0.375f);
    EXPECT_EQ(boulder->createSetLayerControlData()->mFlag, 0);

    for (int kind : {0, 2, 3, 6, 8, 1, 7, 15, 16}) {
        SCOPED_TRACE(kind);
        const HitRect rect{0, 0, 1, 1, 0};
        cHitParams::SPtr attacker(new cHitParams(nullptr, nullptr, 0, 0, 0));
        cHitJudgeBlock judge(cHitAttackJudgeParams(attacker.get(), &rect, {0, 0, 8, 8}, 0, 2,
                                                   Hit::AttackBaseParams(0, kind, 0, 0, 0), 1.0f, cHitPow()),
                             cHitDefenseJudgeParams(boulder->mHitParams.get(), &rect, {100, 0, 8, 8}, 0, 2,
                                                    Hit::DefenseBaseParams(5, 0, 0), 1.0f, 0));
        const bool refused = kind == 1 || kind == 7 || kind == 15 || kind == 16;
        EXPECT_EQ(boulder->judgeDefense(judge), !refused);
        EXPECT_TRUE(boulder->acceptDefenseKind6(judge));
    }

    player = makePlayer(260.0f, 16.0f);
    frames(40);
    EXPECT_FALSE(boulder->isRolling()) << "mode 0 never starts";
    // Mode 1 without its start point in the set data, and an unknown mode, neither.
    for (int32_t mode : {1, 3}) {
        QorTSharedPointer<RecordingBoulder> other = make(160.0f, 16.0f, mode);
        frames(40);
        EXPECT_EQ(other->mActionHash, calcNameHash("coActWait")) << mode;
        other->mEnd = 1;
    }
}

TEST_F(RollingBoulder, ALandingWhileRollingShakesAndBreaksTheCellsBelow) {
    QorTSharedPointer<RecordingBoulder> boulder = make(8.0f, 96.0f, cGmkWork17::kPassed);
    ASSERT_EQ(boulder->getPos().y, 96.0f) << "it rests on the ledge";
    player = makePlayer(100.0f, 16.0f);
    ASSERT_GE(framesUntil(60, [&] { return boulder->isRolling(); }), 0);
    ASSERT_GE(framesUntil(120, [&] { return boulder->isFalling(); }), 0);
    const float held = boulder->getTweenValue(QorTween::kPositionX);
    frames(2);
    EXPECT_EQ(boulder->getTweenValue(QorTween::kPositionX), held) << "no acceleration in the air";
    ASSERT_GE(framesUntil(60, [&] { return !boulder->isFalling(); }), 0);
    EXPECT_EQ(boulder->getPos().y, 16.0f);
    ASSERT_FALSE(boulder->shakes.empty());
    EXPECT_EQ(boulder->vibrations.back(), (std::pair<float, float>{0.25f, 15.0f}));
    bool broke = false;
    for (const CellBreak& cells : boulder->cells)
        broke |= cells.width == 64.0f && cells.height == 16.0f && cells.centre.y == 16.0f;
    EXPECT_TRUE(broke);
    frames(2);
    EXPECT_GT(boulder->getTweenValue(QorTween::kPositionX), held) << "accelerating again from the kept speed";
}

TEST_F(RollingBoulder, MadeInTheAirItFallsFromRestToTheFloor) {
    QorTSharedPointer<RecordingBoulder> boulder = make(160.0f, 200.0f, cGmkWork17::kNeverStarts);
    EXPECT_LT(boulder->getPos().y, 200.0f) << "it falls, it does not rise";
    ASSERT_GE(framesUntil(120, [&] { return !boulder->isFalling(); }), 0);
    EXPECT_EQ(boulder->getPos().y, 16.0f);
}

TEST_F(RollingBoulder, PassedOnTheGroundItRollsRightAcceleratingAndBurstsAtTheWall) {
    // Save data of a normal game: the burst leaves an item.
    Save::cManager::create()->setCurrentSlot(0);
    QorTSharedPointer<RecordingBoulder> boulder = make(120.0f, 16.0f, cGmkWork17::kPassed, 6);
    player = makePlayer(100.0f, 16.0f);
    frames(5);
    // In the air past it: no start.
    place(player.get(), 200.0f, 200.0f);
    frames(1);
    EXPECT_FALSE(player->isTouching());
    frames(2);
    EXPECT_FALSE(boulder->mFlags & cGmkWork17::kFlagRolling);
    place(player.get(), 200.0f, 16.0f);
    const int passed = framesUntil(20, [&] { return boulder->mActionHash == calcNameHash("coActMove"); });
    ASSERT_GE(passed, 0);
    const int delay = framesUntil(40, [&] { return boulder->isRolling(); });
    EXPECT_NEAR(delay, 30, 1);
    EXPECT_EQ(boulder->getOwnObjAdjust()->getRingNext(), boulder->getOwnObjAdjust()) << "no longer solid";
    EXPECT_EQ(boulder->mHitParams->mAttackEnabled, 1) << "it hurts while rolling";
    frames(1);
    const float v1 = boulder->getTweenValue(QorTween::kPositionX);
    EXPECT_NEAR(v1, 2.0f, 0.07f);
    frames(10);
    EXPECT_NEAR(boulder->getTweenValue(QorTween::kPositionX) - v1, 0.3f, 0.01f) << "0.03 per frame";
    ASSERT_FALSE(boulder->vibrations.empty());
    EXPECT_EQ(boulder->vibrations.front(), (std::pair<float, float>{0.05f, -1.0f}));
    // Rubble every 30 frames, the first behind; cells under its foot as it goes.
    frames(25);
    std::vector<BrokenPiece::cPieceWork*> rubble = pieces();
    ASSERT_FALSE(rubble.empty());
    EXPECT_EQ(rubble.front()->mRecord.kind, 1);
    ASSERT_FALSE(boulder->cells.empty());
    EXPECT_EQ(boulder->cells.back().width, 16.0f);
    EXPECT_EQ(boulder->cells.back().height, 16.0f);
    EXPECT_EQ(boulder->cells.back().centre.y, 16.0f);

    // The wall at x 320: cells ahead broken, the burst, no navigator message.
    const int hitWall = framesUntil(200, [&] { return (boulder->mFlags & cGmkWork17::kFlagBursting) != 0; });
    ASSERT_GE(hitWall, 0);
    const CellBreak& ahead = boulder->cells.back();
    EXPECT_EQ(ahead.width, 16.0f);
    EXPECT_EQ(ahead.height, 96.0f);
    EXPECT_EQ(ahead.centre.x, boulder->getCenterPos().x + 64.0f);
    EXPECT_TRUE(boulder->navis.empty());
    EXPECT_EQ(manager->mEventFlags & 1u, 0u);
    frames(5);
    cItmWork02* drop = item();
    ASSERT_NE(drop, nullptr) << "mode 2 leaves an item";
    EXPECT_EQ(drop->getItemKind(), (6 & 3) + 4);
    EXPECT_EQ(drop->getPos().y, boulder->getCenterPos().y);
    int large = 0, small = 0;
    for (BrokenPiece::cPieceWork* piece : pieces()) {
        if (piece->mRecord.kind == 2 || piece->mRecord.kind == 3) ++large;
        if (piece->mRecord.kind == 4 || piece->mRecord.kind == 5) ++small;
    }
    EXPECT_EQ(large, 8);
    EXPECT_EQ(small, 6);
    frames(20);
    EXPECT_TRUE(boulder->mSetFlags & 1u);
    Save::cManager::destroy();
}

TEST_F(RollingBoulder, KindZeroOrSixHitsBurstItAndShowTheNavigatorOnce) {
    struct Case {
        int kind;
        bool bursts;
    };
    for (const Case& c : {Case{3, false}, Case{0, true}, Case{6, true}}) {
        SCOPED_TRACE(c.kind);
        QorTSharedPointer<RecordingBoulder> boulder = make(120.0f, 16.0f, cGmkWork17::kNeverStarts);
        player = makePlayer(40.0f, 16.0f);
        frames(2);
        hit(*boulder, c.kind);
        frames(1);
        EXPECT_EQ((boulder->mFlags & cGmkWork17::kFlagBursting) != 0, c.bursts);
        frames(25);
        EXPECT_EQ(item(), nullptr) << "only mode 2 drops an item";
        boulder->mEnd = 1;
        player.reset();
        frames(1);
        app->rootTask->removeAllChildren();
        context.getTaskRoot(9)->removeAllChildren();
    }
    EXPECT_EQ(manager->mEventFlags & 1u, 1u);
    // The first hit burst showed the message; the second found the bit set.
    QorTSharedPointer<RecordingBoulder> again = make(120.0f, 16.0f, cGmkWork17::kNeverStarts);
    player = makePlayer(40.0f, 16.0f);
    frames(2);
    hit(*again, 0);
    frames(1);
    EXPECT_TRUE(again->navis.empty());
    manager->mEventFlags = 0;
    QorTSharedPointer<RecordingBoulder> fresh = make(120.0f, 16.0f, cGmkWork17::kNeverStarts);
    frames(2);
    hit(*fresh, 6);
    frames(1);
    EXPECT_EQ(fresh->navis, std::vector<std::string>{"ZaRuNavi_13"});
}

TEST_F(RollingBoulder, RubbleAlternatesAndLargePiecesSplitOnLanding) {
    QorTSharedPointer<RecordingBoulder> boulder = make(120.0f, 16.0f, cGmkWork17::kNeverStarts);
    boulder->spawnRollDebris();
    boulder->spawnRollDebris();
    std::vector<BrokenPiece::cPieceWork*> made = pieces();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->mRecord.kind, 1);
    EXPECT_EQ(made[1]->mRecord.kind, 0);
    EXPECT_EQ(made[0]->getPos().x, 120.0f);
    context.getTaskRoot(9)->removeAllChildren();

    BrokenPiece::PieceRecord record;
    record.kind = 2;
    record.position = {100.0f, 60.0f, 0.0f};
    record.velocity = {1.5f, 3.8f, 0.0f};
    record.name = "Debri_Break_01";
    record.sequence = calcNameHash(record.name);
    BrokenPiece::createPiece(record);
    const int landed = framesUntil(120, [&] { return pieces().size() >= 3u; });
    ASSERT_GE(landed, 0);
    std::vector<BrokenPiece::cPieceWork*> halves;
    for (BrokenPiece::cPieceWork* piece : pieces())
        if (piece->mRecord.kind == 3) halves.push_back(piece);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_STREQ(halves[0]->mRecord.name, "Debri_Break_01_A");
    EXPECT_STREQ(halves[1]->mRecord.name, "Debri_Break_01_B");
    EXPECT_GE(halves[0]->mRecord.velocity.x, 1.0f);
    EXPECT_LE(halves[1]->mRecord.velocity.x, -1.0f);
    EXPECT_GT(halves[0]->mRecord.velocity.y, 0.0f) << "0.7 of the falling speed, upward";
    // Each half bounces once and fades on its second landing; all gone in time.
    EXPECT_GE(framesUntil(400, [&] { return pieces().empty(); }), 0);
}

TEST_F(RollingBoulder, BurstPiecesFlyOutwardFromThePictureNodes) {
    const QorResObjSeq::SPtr picture =
        loadGimmickPicture(tools::makeSampleBoulderWriter(), tools::kSampleBoulderKey);
    QorTSharedPointer<RecordingBoulder> boulder = make(120.0f, 16.0f, cGmkWork17::kNeverStarts);
    ASSERT_NE(boulder->mPicture.mSeq, nullptr);
    EXPECT_EQ(boulder->getRollAngle(), 0.0f) << "not rolling";
    boulder->spawnBreakDebris();
    std::vector<BrokenPiece::cPieceWork*> made = pieces();
    ASSERT_EQ(made.size(), 14u);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(made[k]->mRecord.kind, k == 5 || k == 6 ? 3 : 2);
        EXPECT_EQ(made[k]->mRecord.sequence, calcNameHash(("Debri_Break_0" + std::to_string(k + 1)).c_str()));
    }
    // "Debri_Break_03" sits 30 right of and 40 above the centre.
    EXPECT_NEAR(made[2]->mRecord.velocity.x, 1.5f, 1e-4f);
    EXPECT_NEAR(made[2]->mRecord.velocity.y, 3.8f, 1e-4f);
    EXPECT_NEAR(made[2]->mRecord.position.x, 150.0f, 1e-3f);
    for (int k = 8; k < 14; ++k) {
        EXPECT_EQ(made[k]->mRecord.kind, k < 11 ? 4 : 5);
        EXPECT_EQ(made[k]->mRecord.position.y, 80.0f) << "at the centre";
    }

    // Rolling, the angle follows the sequence; mode 2 turns it the other way.
    boulder->mFlags |= cGmkWork17::kFlagRolling;
    QorObjSeq::QorPlayer* player = boulder->mPicture.mSeq->getPlayer();
    ASSERT_NE(player, nullptr);
    player->mTime = 15.0f;
    EXPECT_NEAR(boulder->getRollAngle(), 6.2831855f * 15.0f / player->mLength, 1e-4f);
}

TEST_F(RollingBoulder, APieceLeavingTheViewEndsAtOnceAndRubbleFadesWhereItLands) {
    BrokenPiece::PieceRecord record;
    record.kind = 3;
    record.position = {200.0f, 60.0f, 0.0f};
    record.velocity = {30.0f, 2.0f, 0.0f};
    record.name = "Debri_Break_06";
    QorTWeakPointer<BrokenPiece::cPieceWork> flung(BrokenPiece::createPiece(record));
    frames(4);
    EXPECT_EQ(flung.get(), nullptr) << "gone in mid-flight";

    record.kind = 1;
    record.position = {150.0f, 40.0f, 0.0f};
    record.velocity = {};
    record.name = "Debri_S_Back_01";
    QorTWeakPointer<BrokenPiece::cPieceWork> rubble(BrokenPiece::createPiece(record));
    // Up at 6 to 8, down under gravity: it lands within 50 frames and then
    // fades over 15 frames without bouncing.
    const int gone = framesUntil(120, [&] { return rubble.get() == nullptr; });
    EXPECT_GT(gone, 30);
    EXPECT_LT(gone, 75);
}
