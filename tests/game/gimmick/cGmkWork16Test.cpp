#include "game/gimmick/cGmkWork16.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/app/GameParamTables.h"
#include "game/debug/cParamTable.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cWorkSetKinds.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/support/WrittenChipMap.h"

#include <bit>
#include <cmath>
#include <vector>

namespace {

// A map of 700 x 260 cells in 4 x 4 blocks, every layer empty.
QorScroll::SPtr magmaTestMap(int32_t layerCount) {
    tools::ScrollMapFile f;
    f.headerSize = 176;
    f.cellColumns = 4;
    f.cellRows = 4;
    f.chipAttrs = {0};
    f.chipTexCoords.resize(1);
    f.blocks = {std::vector<uint16_t>(16, 0)};
    for (int32_t i = 0; i < layerCount; ++i)
        f.layers.push_back({175, 65, 0, std::vector<uint16_t>(175 * 65, 0), 0});
    return openScrollMap(tools::writeScrollMap(f));
}

uint16_t lavaAt(int32_t column, int32_t row) {
    return uint16_t(1 + (column * 31 + row * 17) % 60000);
}

// Records its debris and the shakes it asks the camera for, with their frames.
class RecordingMagma : public cGmkWork16 {
public:
    RecordingMagma(int32_t kind, const int* frame) : cGmkWork16(kind, 0, 0, 0, 0), mFrame(frame) {}
    void spawnDebris(uint32_t sequence, const math::Vector3& position,
                     const math::Vector3& velocity) override {
        debris.push_back({*mFrame, sequence, position, velocity});
    }
    void requestCameraShakeRaw(cShake::Request request) override { shakes.push_back({*mFrame, request}); }

    struct Piece {
        int frame;
        uint32_t sequence;
        math::Vector3 position;
        math::Vector3 velocity;
    };
    std::vector<Piece> debris;
    std::vector<std::pair<int, cShake::Request>> shakes;

private:
    const int* mFrame;
};

struct Magma : GimmickFixture {
    void SetUp() override {
        GimmickFixture::SetUp();
        registerGmkWork16Params();
        QorDTI::buildTree();
        tones = registerToneBank(
            {cGmkWork16::kFlowSound, cGmkWork16::kFlowSoundHighSpeed, cGmkWork16::kRumbleSound});
        pictureA = loadGimmickPicture(tools::makeSampleMagmaWriter(false),
                                      calcNameHash(cGmkWork16::kResourceNames[0]));
        pictureB = loadGimmickPicture(tools::makeSampleMagmaWriter(true),
                                      calcNameHash(cGmkWork16::kResourceNames[1]));
        QorSScrollEng::create()->setStage(&stage);
        useMap(8);
    }
    void TearDown() override {
        player.reset();
        app->rootTask->removeAllChildren();
        QorSScrollEng::destroy();
        stage.mScroll.reset();
        pictureA.reset();
        pictureB.reset();
        tones.reset();
        GimmickFixture::TearDown();
    }

    // Layer 7 (when there is one) full of lava.
    void useMap(int32_t layerCount) {
        map = magmaTestMap(layerCount);
        stage.mScroll = map;
        if (layerCount > cGmkWork16::kLavaLayer)
            for (int32_t r = 0; r < 260; ++r)
                for (int32_t c = 0; c < 700; ++c) map->setCell(cGmkWork16::kLavaLayer, c, r, lavaAt(c, r));
    }
    uint16_t cell(int32_t column, int32_t row) const {
        return map->getCell(cGmkWork16::kLavaLayer, column, row);
    }

    static void request(cGmkWork16& magma, const char* name, float x = 0.0f, float y = 0.0f) {
        cWork::EventActionParams params;
        params.actionId = calcNameHash(name);
        params.args[0] = std::bit_cast<int32_t>(x);
        params.args[1] = std::bit_cast<int32_t>(y);
        magma.requestEventAction(params);
    }
    // Booted as the event does: the kind table's row, then the end, then one frame.
    QorTSharedPointer<cGmkWork16> boot(int32_t kind, float x, float y, float endX, float endY) {
        const QorSSetEng::QorKind* row = findWorkSetKind(0x60031);
        EXPECT_NE(row, nullptr);
        const math::Vector3 point{x, y, 0.0f};
        QorTSharedPointer<cGmkWork16> magma(
            dynamic_cast<cGmkWork16*>(row->create(&point, 0, kind, 0, 0, 0, 0)));
        EXPECT_TRUE(magma);
        request(*magma, "移動終了座標設定", endX, endY);
        add(magma.get());
        frames(1);
        return magma;
    }
    QorTSharedPointer<RecordingMagma> make(int32_t kind, float x, float y, float endX, float endY) {
        QorTSharedPointer<RecordingMagma> magma(new RecordingMagma(kind, &frame));
        place(magma.get(), x, y);
        magma->mOrigin = {x, y, 0.0f};
        request(*magma, "移動終了座標設定", endX, endY);
        add(magma.get());
        frames(1);
        return magma;
    }
    static void setParam(int32_t index, float value) {
        cParamTable* table = getParamTable(calcNameHash(cGmkWork16::kParamTitle));
        ASSERT_NE(table, nullptr);
        cParamDef& def = table->mParams[size_t(index)];
        def = cParamDef(def.mName.getText(), value);
    }
    // Frames until the test holds, at most the limit; -1 when it never does.
    template <class Test> int framesUntil(int limit, Test test) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frames(1);
        }
        return -1;
    }
    static std::vector<HitRect> attackRects(cGmkWork16& magma) {
        return magma.mHitParams->mRectSet.mAttack.getRects();
    }
    static void expectRect(const HitRect& rect, const HitRect& expected) {
        EXPECT_EQ(rect.centerX, expected.centerX);
        EXPECT_EQ(rect.centerY, expected.centerY);
        EXPECT_EQ(rect.width, expected.width);
        EXPECT_EQ(rect.height, expected.height);
        EXPECT_EQ(rect.tag, expected.tag);
    }
    float layerAlpha() const { return map->getLayer(cGmkWork16::kLavaLayer)->getMapChip()->mModColor.a; }

    QorSScrollEng::QorStage stage;
    QorScroll::SPtr map;
    QorSharedBuffer::SPtr tones;
    QorResObjSeq::SPtr pictureA, pictureB;
    cActWork::SPtr player;
};

} // namespace

TEST_F(Magma, InitialisationHidesTheLavaOfItsBlockAndRests) {
    struct Case {
        int32_t kind;
        float x, y, endX, endY;
        uint32_t columns, rows;
        int32_t firstColumn, firstRow;
    };
    for (const Case& c : {Case{0, 3120.0f, 480.0f, 0.0f, 2530.0f, 30, 128, 180, 30},
                          Case{1, 4176.0f, 2176.0f, 9728.0f, 0.0f, 347, 17, 262, 136},
                          Case{2, 10800.0f, 1840.0f, 0.0f, 3890.0f, 30, 128, 660, 115}}) {
        SCOPED_TRACE(c.kind);
        useMap(8);
        QorTSharedPointer<cGmkWork16> magma = boot(c.kind, c.x, c.y, c.endX, c.endY);
        EXPECT_EQ(magma->mWorkType, 49);
        EXPECT_EQ(magma->mOrigin.x, c.x);
        EXPECT_EQ(magma->mOrigin.y, c.y);
        EXPECT_EQ(magma->mVariant, c.kind == 2 ? 1u : 0u);
        ASSERT_EQ(magma->mColumns, c.columns);
        ASSERT_EQ(magma->mRows, c.rows);
        EXPECT_EQ(magma->firstColumn(), c.firstColumn);
        int wrong = 0;
        for (uint32_t r = 0; r < c.rows; ++r)
            for (uint32_t k = 0; k < c.columns; ++k) {
                const int32_t column = c.firstColumn + int32_t(k), row = c.firstRow + int32_t(r);
                wrong +=
                    cell(column, row) != 0 || magma->mSavedCells[r * c.columns + k] != lavaAt(column, row);
            }
        EXPECT_EQ(wrong, 0);
        // The cells around the block stay.
        const int32_t lastColumn = c.firstColumn + int32_t(c.columns), lastRow = c.firstRow + int32_t(c.rows);
        EXPECT_EQ(cell(c.firstColumn - 1, c.firstRow), lavaAt(c.firstColumn - 1, c.firstRow));
        EXPECT_EQ(cell(lastColumn, c.firstRow), lavaAt(lastColumn, c.firstRow));
        EXPECT_EQ(cell(c.firstColumn, c.firstRow - 1), lavaAt(c.firstColumn, c.firstRow - 1));
        EXPECT_EQ(cell(c.firstColumn, lastRow), lavaAt(c.firstColumn, lastRow));

        EXPECT_TRUE(magma->isEventActionBusy()) << "idle at rest";
        ASSERT_NE(sequenceOf(magma.get()), nullptr);
        EXPECT_EQ(sequenceOf(magma.get())->mVisible, 0);
        EXPECT_EQ(magma->mHitParams->mAttackEnabled, 0);
        EXPECT_EQ(magma->mHitParams->mAttackGroup, 2);
        EXPECT_EQ(layerAlpha(), 1.0f);
        magma->mEnd = 1;
        frames(1);
    }
}

TEST_F(Magma, MovesAtItsKindsSpeedAndStopsInTheFirstStepPastTheEnd) {
    struct Case {
        int32_t kind;
        float speed;
        uint64_t flow;
    };
    for (const Case& c :
         {Case{0, 0.7f, cGmkWork16::kFlowSound}, Case{2, 1.7f, cGmkWork16::kFlowSoundHighSpeed},
          Case{1, 2.4f, cGmkWork16::kFlowSound}}) {
        SCOPED_TRACE(c.kind);
        const bool right = c.kind == 1;
        const float x = 3120.0f, y = 480.0f;
        player = makePlayer(x + 8.0f, y + 8.0f); // in the span: the rumble plays on
        const float end = (right ? x : y) + 20.0f;
        QorTSharedPointer<cGmkWork16> magma = boot(c.kind, x, y, right ? end : 0.0f, right ? 0.0f : end);
        const auto along = [&] { return right ? magma->getPos().x : magma->getPos().y; };
        sounds.clear();
        request(*magma, "移動開始");
        frames(2);
        EXPECT_FALSE(magma->isEventActionBusy()) << "moving";
        EXPECT_EQ(sequenceOf(magma.get())->mVisible, 1);
        EXPECT_EQ(magma->mHitParams->mAttackEnabled, 1);
        ASSERT_EQ(sounds.size(), 2u);
        EXPECT_EQ(sounds[0].code, c.flow);
        EXPECT_EQ(sounds[1].code, cGmkWork16::kRumbleSound);
        const float before = along();
        frames(1);
        EXPECT_NEAR(along() - before, c.speed, 1e-4f);
        EXPECT_EQ(right ? magma->getPos().y : magma->getPos().x, right ? y : x) << "only one axis moves";

        ASSERT_GE(framesUntil(40, [&] { return magma->isEventActionBusy(); }), 0);
        const float stopped = along();
        EXPECT_GT(stopped, end);
        EXPECT_LE(stopped - c.speed, end) << "the step before was not past the end";
        frames(3);
        EXPECT_EQ(along(), stopped);

        // Starting again while the loops still play plays nothing new.
        request(*magma, "移動開始");
        frames(2);
        EXPECT_EQ(sounds.size(), 2u);
        magma->mEnd = 1;
        frames(1);
    }

    // An end of exactly 0 never stops it.
    QorTSharedPointer<cGmkWork16> endless = boot(0, 3120.0f, 480.0f, 0.0f, 0.0f);
    request(*endless, "移動開始");
    frames(80);
    EXPECT_FALSE(endless->isEventActionBusy());
    EXPECT_GT(endless->getPos().y, 480.0f + 50.0f);
}

TEST_F(Magma, RisingRevealsEachRowOfItsBlockOnceAndSizesTheAttack) {
    // A block of the origin row 30 and row 31; then told to rise without end.
    QorTSharedPointer<cGmkWork16> magma = boot(0, 3120.0f, 480.0f, 0.0f, 512.0f);
    ASSERT_EQ(magma->mRows, 2u);
    for (int32_t c = 180; c < 210; ++c) map->setCell(cGmkWork16::kLavaLayer, c, 32, 0x7777);
    request(*magma, "移動終了座標設定", 0.0f, 0.0f);
    request(*magma, "移動開始");
    frames(2);
    std::vector<HitRect> rects = attackRects(*magma);
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rects[0], {0, 0, 480, 64, 0});

    ASSERT_GE(framesUntil(40, [&] { return magma->getPos().y >= 496.0f; }), 0);
    frames(1);
    for (int32_t c = 180; c < 210; ++c) {
        EXPECT_EQ(cell(c, 31), lavaAt(c, 31)) << c;
        EXPECT_EQ(cell(c, 30), 0) << "the origin row is never restored";
    }
    EXPECT_EQ(cell(179, 31), lavaAt(179, 31));
    rects = attackRects(*magma);
    ASSERT_EQ(rects.size(), 2u);
    expectRect(rects[0], {0, -8, 480, 80, 0});
    expectRect(rects[1], {0, 0, 0, 0, 0});

    ASSERT_GE(framesUntil(40, [&] { return magma->getPos().y >= 512.0f; }), 0);
    frames(1);
    EXPECT_EQ(cell(190, 32), 0x7777) << "past the block nothing is restored";
    rects = attackRects(*magma);
    ASSERT_EQ(rects.size(), 2u);
    expectRect(rects[0], {0, -16, 480, 96, 0});

    // The whole block goes, the revealed row included; the saved cells stay.
    request(*magma, "マグマセル削除");
    for (int32_t c = 180; c < 210; ++c) EXPECT_EQ(cell(c, 31), 0) << c;
    EXPECT_EQ(cell(190, 32), 0x7777);
    EXPECT_EQ(magma->mSavedCells[30 + 10], lavaAt(190, 31));
}

TEST_F(Magma, FlowingRightRevealsColumnsAndKeepsTenRectangles) {
    QorTSharedPointer<cGmkWork16> magma = boot(1, 4176.0f, 2176.0f, 9728.0f, 0.0f);
    request(*magma, "移動開始");
    frames(2);
    std::vector<HitRect> rects = attackRects(*magma);
    ASSERT_EQ(rects.size(), 5u);
    expectRect(rects[0], {16, 136, 32, 272, 0});

    ASSERT_GE(framesUntil(20, [&] { return magma->getCenterPos().x >= 263.0f * 16.0f; }), 0);
    frames(1);
    for (int32_t r = 136; r < 153; ++r) {
        EXPECT_EQ(cell(263, r), lavaAt(263, r)) << r;
        EXPECT_EQ(cell(262, r), 0) << "the first column is never restored";
    }
    EXPECT_EQ(cell(263, 153), lavaAt(263, 153));
    EXPECT_EQ(cell(264, 140), 0);
    rects = attackRects(*magma);
    ASSERT_EQ(rects.size(), 10u);
    expectRect(rects[0], {8, 136, 48, 272, 0});
    expectRect(rects[1], {72, 32, 80, 64, 0});
    expectRect(rects[4], {40, 216, 16, 48, 0});
    for (size_t i = 5; i < 10; ++i) expectRect(rects[i], {0, 0, 0, 0, 0});
    EXPECT_EQ(magma->getCenterPos().y, 2176.0f + 136.0f);
}

TEST_F(Magma, StopRequestsPauseTheMoveAndOtherRequests) {
    player = makePlayer(3120.0f, 480.0f); // keeps the rumble on
    QorTSharedPointer<cGmkWork16> magma = boot(0, 3120.0f, 480.0f, 0.0f, 0.0f);
    request(*magma, "移動開始");
    frames(5);
    request(*magma, "移動停止", 110.0f);
    frames(1);
    const float held = magma->getPos().y;
    const int restarted = framesUntil(200, [&] { return magma->getPos().y != held; });
    EXPECT_GE(restarted, 109);
    EXPECT_LE(restarted, 112);
    frames(2);
    EXPECT_NEAR(magma->getPos().y - held, 0.7f * 3.0f, 0.71f) << "moving on from where it stood";
    EXPECT_EQ(magma->mActionHash, calcNameHash("coActMoveUp"));

    request(*magma, "移動停止", 0.0f);
    frames(1);
    const float still = magma->getPos().y;
    frames(300);
    EXPECT_EQ(magma->getPos().y, still);
    sounds.clear();
    request(*magma, "移動開始");
    frames(3);
    EXPECT_GT(magma->getPos().y, still);
    EXPECT_TRUE(sounds.empty()) << "the loops still play";

    const uint32_t action = magma->mActionHash;
    request(*magma, "移動開始座標設定", 10.0f, 20.0f);
    request(*magma, "未知の要求");
    frames(1);
    EXPECT_EQ(magma->mActionHash, action);
    EXPECT_FALSE(magma->mEnd);
    request(*magma, "強制削除");
    EXPECT_TRUE(magma->mEnd);
}

TEST_F(Magma, EndingStopsTheShakeAndSoundsAndFadesThePictureAndLayer) {
    player = makePlayer(3120.0f, 480.0f);
    QorTSharedPointer<RecordingMagma> magma = make(0, 3120.0f, 480.0f, 0.0f, 0.0f);
    request(*magma, "移動開始");
    ASSERT_GE(framesUntil(40, [&] { return magma->getPos().y >= 496.0f; }), 0);
    frames(1);
    ASSERT_FALSE(magma->shakes.empty());
    QorSSoundEng::QorPlayer* flow = magma->mFlowSound.get();
    QorSSoundEng::QorPlayer* rumble = magma->mRumbleSound.get();
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(rumble, nullptr);

    request(*magma, "終了");
    std::vector<float> alphas, layers;
    const int shaken = int(magma->shakes.size());
    for (int n = 0; n < 40 && !magma->isEventActionBusy(); ++n) {
        frames(1);
        alphas.push_back(sequenceOf(magma.get())->mModColor.a);
        layers.push_back(layerAlpha());
    }
    ASSERT_TRUE(magma->isEventActionBusy());
    EXPECT_EQ(int(magma->shakes.size()), shaken) << "no shake while fading";
    EXPECT_TRUE(flow->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_TRUE(rumble->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(flow->getFadeOutTime(), 60.0f);
    // 1, 1, 29/30 ... 1/30: each step shows the alpha of the step before.
    ASSERT_GE(alphas.size(), 31u);
    EXPECT_EQ(alphas[0], 1.0f);
    EXPECT_EQ(alphas[1], 1.0f);
    EXPECT_NEAR(alphas[2], 29.0f / 30.0f, 1e-5f);
    EXPECT_NEAR(alphas[alphas.size() - 2], 1.0f / 30.0f, 1e-5f) << "the last alpha shown";
    EXPECT_EQ(alphas.back(), alphas[alphas.size() - 2]);
    EXPECT_EQ(layers, alphas);
    EXPECT_EQ(cell(190, 31), lavaAt(190, 31)) << "revealed cells stay";
}

TEST_F(Magma, ThrowsDebrisWhileInView) {
    QorTSharedPointer<RecordingMagma> magma = make(0, 3120.0f, 480.0f, 0.0f, 0.0f);
    camera->mPos = {3120.0f, 480.0f, 0.0f};
    request(*magma, "移動開始");
    frames(31);
    ASSERT_GE(magma->debris.size(), 5u);
    for (size_t i = 1; i < magma->debris.size(); ++i)
        EXPECT_EQ(magma->debris[i].frame - magma->debris[i - 1].frame, 5) << i;
    for (const RecordingMagma::Piece& piece : magma->debris) {
        EXPECT_GE(piece.position.x, 3120.0f - 240.0f);
        EXPECT_LT(piece.position.x, 3120.0f + 240.0f);
        const float speed = std::hypot(piece.velocity.x, piece.velocity.y - 0.7f);
        EXPECT_GE(speed, 4.99f);
        EXPECT_LT(speed, 8.01f);
        EXPECT_GT(piece.velocity.y, 0.0f) << "thrown upward";
        EXPECT_TRUE(piece.sequence == calcNameHash("Debri_01") ||
                    piece.sequence == calcNameHash("Debri_02") || piece.sequence == calcNameHash("Debri_03"));
    }

    // A second bound above the first: uniform between them.
    setParam(cGmkWork16::kDebrisIntervalSecond, 20.0f);
    setParam(cGmkWork16::kDebrisIntervalFirst, 10.0f);
    magma->debris.clear();
    frames(400);
    ASSERT_GE(magma->debris.size(), 10u);
    int shortest = 100, longest = 0;
    for (size_t i = 2; i < magma->debris.size(); ++i) {
        const int gap = magma->debris[i].frame - magma->debris[i - 1].frame;
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
    }
    EXPECT_GE(shortest, 10);
    EXPECT_LE(longest, 21);
    EXPECT_LT(shortest, longest);

    // Its span x ± 239 against the camera's x ± 240.
    setParam(cGmkWork16::kDebrisIntervalSecond, 5.0f);
    setParam(cGmkWork16::kDebrisIntervalFirst, 10.0f);
    frames(30);
    for (const auto& [cameraX, seen] : {std::pair{3120.0f + 478.5f, true},
                                        {3120.0f + 479.5f, false},
                                        {3120.0f - 478.5f, true},
                                        {3120.0f - 479.5f, false}}) {
        SCOPED_TRACE(cameraX);
        camera->mPos = {cameraX, 480.0f, 0.0f};
        frames(6);
        magma->debris.clear();
        frames(20);
        EXPECT_EQ(!magma->debris.empty(), seen);
    }
}

TEST_F(Magma, ShakesWhileThePlayerIsInItsSpan) {
    player = makePlayer(3120.0f - 240.0f, 300.0f);
    QorTSharedPointer<RecordingMagma> magma = make(0, 3120.0f, 480.0f, 0.0f, 0.0f);
    request(*magma, "移動開始");
    frames(5);
    ASSERT_GE(magma->shakes.size(), 3u);
    EXPECT_EQ(magma->shakes[magma->shakes.size() - 1].first - magma->shakes[magma->shakes.size() - 2].first,
              1)
        << "every frame";
    const cShake::Request& shake = magma->shakes.back().second;
    EXPECT_EQ(shake.mNearY, 1.5f);
    EXPECT_EQ(shake.mNearX, 1.5f * 0.25f);
    EXPECT_EQ(shake.mFarY, 0.5f);
    EXPECT_EQ(shake.mOuterBox[2], 960.0f);
    EXPECT_EQ(shake.mOuterBox[3], 960.0f);
    EXPECT_EQ(shake.mSourceBox[0], magma->getCenterPos().x);
    EXPECT_EQ(shake.mSourceBox[1], magma->getCenterPos().y);

    QorSSoundEng::QorPlayer* rumble = magma->mRumbleSound.get();
    ASSERT_NE(rumble, nullptr);
    EXPECT_FALSE(rumble->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    place(player.get(), 3120.0f - 241.0f, 300.0f);
    frames(2);
    const size_t count = magma->shakes.size();
    frames(5);
    EXPECT_EQ(magma->shakes.size(), count) << "out of span";
    EXPECT_TRUE(rumble->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(rumble->getFadeOutTime(), 60.0f);

    place(player.get(), 3120.0f + 240.0f, 9000.0f);
    frames(2);
    EXPECT_GT(magma->shakes.size(), count) << "only x counts for a vertical magma";
    player.reset();
    frames(2);
    const size_t none = magma->shakes.size();
    frames(3);
    EXPECT_EQ(magma->shakes.size(), none) << "no player";
}

TEST_F(Magma, HurtsWhatItTouchesButNeverAGimmick) {
    QorTSharedPointer<cGmkWork16> magma = boot(0, 3120.0f, 480.0f, 0.0f, 600.0f);
    QorTSharedPointer<cGmkWork16> other = boot(0, 3000.0f, 480.0f, 0.0f, 600.0f);
    const cHitParams& hit = *magma->mHitParams;
    ASSERT_EQ(hit.mAttackCount, 1);
    EXPECT_EQ(hit.mAttackTables[1][0].mPow.mType.getFloat(), 80.0f) << "the contact record";
    EXPECT_EQ(hit.mAttackTables[1][0].mBase.mAttackKind, 27);
    EXPECT_EQ(hit.mAttackTables[0][0].mBase.mAttackKind, 24);
    EXPECT_STREQ(magma->getParamName(), "GM16");
    EXPECT_EQ(magma->getGravity(), 0.375f);
    EXPECT_EQ(magma->createSetLayerControlData()->mFlag, 0);

    cActWork::SPtr target(new cActWork());
    static const Hit::DefenseParams kDefense = Hit::DefenseParams::initType5(0, 0);
    target->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindEnemy, nullptr, 0, &kDefense, 1,
                                                        {10.0f}, nullptr, 0));
    const HitRect rect{0, 0, 1, 1, 0};
    for (const auto& [defender, judged] :
         {std::pair{other->mHitParams.get(), false}, {target->mHitParams.get(), true}}) {
        SCOPED_TRACE(judged);
        cHitJudgeBlock block(cHitAttackJudgeParams(magma->mHitParams.get(), &rect, {0, 0, 8, 8}, 0, 2,
                                                   Hit::AttackBaseParams(0, 27, 24, 0, 0), 1.0f, cHitPow()),
                             cHitDefenseJudgeParams(defender, &rect, {0, 0, 8, 8}, 0, 2,
                                                    Hit::DefenseBaseParams(5, 0x2000, 0), 1.0f, 0));
        EXPECT_EQ(magma->acceptNearestJudgeFirst(block), judged);
        EXPECT_EQ(magma->judgeAttack(block), judged);
    }
}

TEST_F(Magma, AMapOfSevenLayersKeepsItsCellsButTheMagmaStillMovesAndHurts) {
    useMap(7);
    QorTSharedPointer<cGmkWork16> magma = boot(0, 3120.0f, 480.0f, 0.0f, 2530.0f);
    ASSERT_EQ(magma->mSavedCells.size(), 30u * 128u);
    for (uint32_t saved : magma->mSavedCells) ASSERT_EQ(saved, 0u);
    EXPECT_EQ(map->getLayerCount(), 7);
    request(*magma, "移動開始");
    ASSERT_GE(framesUntil(40, [&] { return magma->getPos().y >= 500.0f; }), 0);
    EXPECT_EQ(magma->mHitParams->mAttackEnabled, 1);
    EXPECT_EQ(attackRects(*magma).size(), 2u);
    request(*magma, "マグマセル削除");
    request(*magma, "終了");
    frames(40);
    EXPECT_TRUE(magma->isEventActionBusy());
}

TEST_F(Magma, AHorizontalMagmaThrowsFromItsFrontAndShakesOverItsRows) {
    player = makePlayer(4176.0f + 100.0f, 2176.0f + 100.0f);
    camera->mPos = {4176.0f, 2176.0f + 135.0f, 0.0f};
    QorTSharedPointer<RecordingMagma> magma = make(1, 4176.0f, 2176.0f, 9728.0f, 0.0f);
    request(*magma, "移動開始");
    frames(12);
    ASSERT_GE(magma->debris.size(), 2u);
    for (const RecordingMagma::Piece& piece : magma->debris) {
        // Along the front: d up the front, (272 - d) / 17 x 5 ahead of it.
        const math::Vector3 at = piece.position;
        const float frontX = at.x - (272.0f - (at.y - 2176.0f)) / 17.0f * 5.0f - 16.0f;
        EXPECT_GE(at.y, 2176.0f);
        EXPECT_LT(at.y, 2176.0f + 272.0f);
        EXPECT_GE(frontX, 4176.0f);
        EXPECT_LE(frontX, 4176.0f + 2.4f * 13.0f);
        const math::Vector3 own{piece.velocity.x - 2.4f, piece.velocity.y, 0.0f};
        const float angle = std::atan2(own.y, own.x) * 180.0f / 3.14159265f;
        EXPECT_GE(angle, 29.99f);
        EXPECT_LT(angle, 60.01f);
        EXPECT_GE(std::hypot(own.x, own.y), 2.99f);
        EXPECT_LT(std::hypot(own.x, own.y), 4.51f);
    }
    EXPECT_FALSE(magma->shakes.empty()) << "the player stands over its rows";

    // Below its origin, above its top row or beyond its block: out of span.
    for (const auto& [x, y] : {std::pair{4276.0f, 2175.0f},
                               {4276.0f, 2176.0f + 273.0f},
                               {4176.0f + 347.0f * 16.0f + 1.0f, 2200.0f}}) {
        place(player.get(), x, y);
        frames(1);
        const size_t count = magma->shakes.size();
        frames(3);
        EXPECT_EQ(magma->shakes.size(), count) << x << "," << y;
    }
    // Its span of y, y + 270 against the camera's y ± 135.
    camera->mPos = {4176.0f, 2176.0f + 270.0f + 136.0f, 0.0f};
    frames(6);
    magma->debris.clear();
    frames(20);
    EXPECT_TRUE(magma->debris.empty());
}
