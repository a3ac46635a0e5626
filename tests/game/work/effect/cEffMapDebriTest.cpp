#include "game/work/effect/cEffMapDebri.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorNameHash.h"
#include "game/frame/CellOptionTable.h"
#include "game/frame/ScrollCellSettings.h"
#include "game/frame/cScrollCellControl.h"
#include "game/work/effect/cEffWork04.h"
#include "tests/game/work/effect/DebrisFixture.h"
#include "tools/SampleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t kDebrisResource = 0xDEB21500u;
const tools::SampleEffectResource kDebris{"Test/MapDebri",
                                          kDebrisResource,
                                          0xA08060FFu,
                                          8.0f,
                                          {"MapDebri_07_01", "MapDebri_07_02", "MapDebri_07_03"}};

struct MapDebri : DebrisFixture {
    MapDebri() : DebrisFixture(kDebris) {}
    static cEffMapDebri* make(uint8_t direction = 1, uint8_t doubled = 0,
                              cEffMapDebri::Config config = {0, 0, 1}) {
        return cEffMapDebri::create({100.0f, 50.0f, 3.0f}, kDebrisResource, 7, direction, doubled, config);
    }
    // A lone piece at the point, thrown with the velocity under the preset's gravity.
    QorTSharedPointer<cEffMapDebri::cPiece> throwPiece(int32_t preset, math::Vector3 at, float vx, float vy,
                                                       float spin = 0.0f) {
        QorTSharedPointer<cEffMapDebri::cPiece> piece(new cEffMapDebri::cPiece(kDebrisResource, 7, preset));
        piece->placeAt(at);
        piece->placeOnLayer(9);
        piece->setChannelMotion(QorTween::kPositionX, vx, 0.0f);
        piece->setChannelMotion(QorTween::kPositionY, vy, -cEffMapDebri::kMotionPresets[preset].gravity);
        if (spin != 0.0f) piece->setChannelMotion(QorTween::kRotationZ, spin, 0.0f);
        return piece;
    }
};

TEST_F(MapDebri, CreationNeedsAResourceANumberAndValuesInsideTheTables) {
    struct Case {
        const char* what;
        uint32_t resource, number;
        uint8_t direction;
        cEffMapDebri::Config config;
        bool made;
    };
    const Case cases[] = {
        {"plain", kDebrisResource, 7, 7, {2, 4, 1}, true},
        {"resource 0", 0, 7, 1, {}, false},
        {"number 0", kDebrisResource, 0, 1, {}, false},
        {"motion preset 3", kDebrisResource, 7, 1, {3, 0, 0}, false},
        {"only the low byte is read", kDebrisResource, 7, 1, {0x102, 0x204, 0x300}, true},
        {"smoke preset 5", kDebrisResource, 7, 1, {0, 5, 0}, false},
        {"direction 8", kDebrisResource, 7, 8, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cEffMapDebri* made = cEffMapDebri::create({1, 2, 3}, c.resource, c.number, c.direction, 0, c.config);
        EXPECT_EQ(made != nullptr, c.made);
        if (!made) continue;
        EXPECT_EQ(made->getParent(), context.getTaskRoot(9));
        EXPECT_EQ(made->getPos().z, 3.0f);
        EXPECT_EQ(made->getDTI(), &cEffWork::sMyDTI);
    }
}

TEST_F(MapDebri, TheCellControlsHookMakesTheDebrisAndPlaysTheBreakSoundThroughIt) {
    cScrollCellControl::Debris debris;
    debris.resource = kDebrisResource;
    debris.effect = 7;
    debris.pieceKind = 2;
    debris.direction = 3;
    debris.debrisA = 4;
    debris.debrisB = 1;
    debris.extraPieces = true;
    debris.position = QorVector3(40.0f, 32.0f, 0.0f);
    auto* made = dynamic_cast<cEffMapDebri*>(cScrollCellControl::sCreateDebris(debris));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->mMotionPreset, 2);
    EXPECT_EQ(made->mSmokePreset, 4);
    EXPECT_EQ(made->mSpin, 1);
    EXPECT_EQ(made->mDirection, 3);
    EXPECT_EQ(made->mDouble, 1);
    EXPECT_EQ(made->getPos().y, 32.0f);
    cScrollCellControl::PlayerHandle handle;
    cScrollCellControl::sPlayDebrisSe(made, 0x1234, handle);
    EXPECT_EQ(soundsPlayed(), std::vector<uint64_t>{0x1234});
    debris.resource = 0;
    EXPECT_EQ(cScrollCellControl::sCreateDebris(debris), nullptr);
}

TEST_F(MapDebri, AFreshSingleBreakThrowsItsPiecesAsTheGeneratorDrawsAndPuffsSmokeBehind) {
    QorTSharedPointer<cEffMapDebri> effect(make(1));
    frame();
    EXPECT_EQ(effect->mEnd, 1) << "ends at its first update";

    // The same draws, replayed.
    QorRand rand;
    const auto u = [&] { return float(rand.next()) * 2.3283064e-10f; };
    const uint32_t n = 1 + rand.next() % 2;
    const std::vector<cEffMapDebri::cPiece*> pieces = onLayer<cEffMapDebri::cPiece>();
    ASSERT_EQ(pieces.size(), n);
    for (uint32_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        cEffMapDebri::cPiece* piece = pieces[i];
        const int32_t priority = (rand.next() & 1) ? 167 : 44;
        const uint32_t picture = 1 + rand.next() % 3;
        const float angle = 0.7853982f + u() * 0.7853982f * (i % 2 ? 1.0f : -1.0f);
        const float vx = (u() * 2.0f + 2.0f) * std::cos(angle);
        const float vy = (u() * 2.0f + 2.0f) * std::sin(angle);
        const float spin = -std::min(u() * 6.2831855f, 1.5707964f) * 0.25f;
        ASSERT_NE(piece->mPicture.mSeq, nullptr);
        EXPECT_EQ(piece->mPicture.mSeq->getDrawPriority(), priority);
        char name[32];
        std::snprintf(name, sizeof name, "MapDebri_07_%02u", picture);
        EXPECT_EQ(piece->mPicture.mSeq->getSequenceId(), calcNameHash(name));
        EXPECT_EQ(rootShaderSet(piece->mPicture.mSeq), shaderSet.get());
        QorTween& tween = piece->getTween();
        EXPECT_FLOAT_EQ(tween.getVelocity(QorTween::kPositionX), vx);
        EXPECT_NEAR(tween.getVelocity(QorTween::kPositionY), vy - 0.5f, 1e-5f) << "one frame's gravity";
        EXPECT_FLOAT_EQ(tween.getAcceleration(QorTween::kPositionY), -0.5f);
        EXPECT_FLOAT_EQ(tween.getVelocity(QorTween::kRotationZ), spin);
        EXPECT_EQ(piece->mInheritFlags & (QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor),
                  0);
    }
    // Fresh generator: one piece, priority 44, picture 1, launched about 6.9 degrees up.
    ASSERT_EQ(n, 1u);
    EXPECT_EQ(pieces[0]->mPicture.mSeq->getDrawPriority(), 44);
    EXPECT_EQ(pieces[0]->mPicture.mSeq->getSequenceId(), calcNameHash("MapDebri_07_01"));

    const std::vector<cEffWork04*> puffs = onLayer<cEffWork04>();
    EXPECT_EQ(puffs.size(), 3u);
}

TEST_F(MapDebri, PiecesStartSixteenUnitsOutAndTheSmokeFourBehind) {
    QorTSharedPointer<cEffMapDebri> effect(make(1));
    // The pieces' start, before their first motion step.
    effect->spawnPieces(1, 0);
    const std::vector<cEffMapDebri::cPiece*> pieces = onLayer<cEffMapDebri::cPiece>();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->getPos().x, 116.0f);
    EXPECT_EQ(pieces[0]->getPos().y, 66.0f);
    EXPECT_EQ(pieces[0]->getPos().z, 0.0f);
    const std::vector<cEffWork04*> puffs = onLayer<cEffWork04>();
    ASSERT_EQ(puffs.size(), 3u);
    // Puffs start at the cluster's position less its y offset of 8 and move outward from there.
    for (cEffWork04* puff : puffs) EXPECT_EQ(puff->getPos().z, 3.0f);
}

TEST_F(MapDebri, DoubleBreaksThrowTwoToFourAndSinglesOneOrTwo) {
    std::set<size_t> single, doubled;
    for (int i = 0; i < 40; ++i) {
        for (auto* piece : onLayer<cEffMapDebri::cPiece>()) piece->mEnd = 1;
        const size_t before = onLayer<cEffMapDebri::cPiece>().size();
        QorTSharedPointer<cEffMapDebri> effect(make(uint8_t(i % 8), uint8_t(i & 1)));
        effect->spawnPieces(i & 1 ? 2 : 1, i & 1 ? 2 : 1);
        (i & 1 ? doubled : single).insert(onLayer<cEffMapDebri::cPiece>().size() - before);
        context.getTaskRoot(9)->removeAllChildren();
    }
    EXPECT_EQ(single, (std::set<size_t>{1, 2}));
    EXPECT_EQ(doubled, (std::set<size_t>{2, 3, 4}));
}

TEST_F(MapDebri, PresetsBounceOffFloorsThenStop) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kDebrisRoom, {"o"}));
    TestCollisionStage stage(map.get());
    struct Case {
        int32_t preset;
        std::vector<float> bounceFactors;
    };
    const Case cases[] = {{0, {0.5f, 0.5f}}, {1, {}}, {2, {0.35f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        QorTSharedPointer<cEffMapDebri::cPiece> piece =
            throwPiece(c.preset, {80.0f, 40.0f, 0.0f}, 0.0f, -6.0f);
        const float gravity = cEffMapDebri::kMotionPresets[c.preset].gravity;
        std::vector<float> factors;
        float before = 0.0f;
        for (int f = 0; f < 100 && piece->getTween().hasMotion(QorTween::kPositionY); ++f) {
            before = piece->getTween().getVelocity(QorTween::kPositionY);
            frame();
            const float after = piece->getTween().getVelocity(QorTween::kPositionY);
            // The bounce's speed has had one frame of gravity since.
            if (before < 0.0f && after > 0.0f) factors.push_back((after + gravity) / -before);
        }
        EXPECT_FALSE(piece->getTween().hasMotion(QorTween::kPositionY)) << "stopped";
        ASSERT_EQ(factors.size(), c.bounceFactors.size());
        for (size_t i = 0; i < factors.size(); ++i) EXPECT_FLOAT_EQ(factors[i], c.bounceFactors[i]);
        const float y = piece->getPos().y;
        for (int f = 0; f < 5; ++f) frame();
        EXPECT_EQ(piece->getPos().y, y) << "rests";
        piece->mEnd = 1;
        frame();
    }
}

TEST_F(MapDebri, AStopAtTheCeilingHangsThereAndWallsReverseInFull) {
    QorTSharedPointer<TestChipMap> map(new TestChipMap(kDebrisRoom, {"o"}));
    TestCollisionStage stage(map.get());
    QorTSharedPointer<cEffMapDebri::cPiece> up = throwPiece(1, {80.0f, 70.0f, 0.0f}, 0.0f, 6.0f);
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_FALSE(up->getTween().hasMotion(QorTween::kPositionY));
    EXPECT_EQ(up->getPos().y, 76.0f) << "at the ceiling";
    const float y = up->getPos().y;
    for (int f = 0; f < 20; ++f) frame();
    EXPECT_EQ(up->getPos().y, y) << "hangs without gravity";

    QorTSharedPointer<cEffMapDebri::cPiece> right = throwPiece(0, {130.0f, 40.0f, 0.0f}, 3.0f, 0.0f, 0.2f);
    bool reversed = false;
    for (int f = 0; f < 20 && !reversed; ++f) {
        frame();
        reversed = right->getTween().getVelocity(QorTween::kPositionX) < 0.0f;
    }
    ASSERT_TRUE(reversed);
    EXPECT_FLOAT_EQ(right->getTween().getVelocity(QorTween::kPositionX), -3.0f);
    EXPECT_FLOAT_EQ(right->getTween().getVelocity(QorTween::kRotationZ), 0.15f);
}

TEST_F(MapDebri, PiecesLiveAHundredAndTwentyFramesOfWorldTimeFadingFromNinety) {
    for (float speed : {1.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        QorTSharedPointer<cEffMapDebri::cPiece> piece = throwPiece(1, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
        piece->mSpeed = speed;
        const int life = int(120.0f / speed);
        const int fade = int(90.0f / speed);
        for (int f = 1; f < fade; ++f) frame();
        EXPECT_FALSE(piece->getTween().hasMotion(QorTween::kModColorA));
        frame();
        EXPECT_TRUE(piece->getTween().hasMotion(QorTween::kModColorA)) << "fading from 90";
        for (int f = fade + 1; f < life; ++f) frame();
        EXPECT_EQ(piece->mEnd, 0);
        frame();
        EXPECT_EQ(piece->mEnd, 1) << "ended at 120";
        frame();
    }
}

TEST_F(MapDebri, VariantOneMapsHalveTheGravity) {
    VariantOneStage stage;
    QorTSharedPointer<cEffMapDebri> effect(make(2));
    effect->spawnPieces(1, 0);
    const std::vector<cEffMapDebri::cPiece*> pieces = onLayer<cEffMapDebri::cPiece>();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0]->getTween().getAcceleration(QorTween::kPositionY), -0.25f);
    context.getTaskRoot(9)->removeAllChildren();
}

// The sample map's breaks find the sample's debris under the key its cell
// options name, with the pieces of effect 1 (the platform's) and effect 7.
TEST(SampleMapDebris, TheSampleMapsCellOptionsNameTheSampleDebrisWithItsPieces) {
    const cScrollCellControl::CellConfig& config = findScrollCellConfig(calcNameHash(tools::kSampleStageMapName));
    ASSERT_LT(config.optionEntry, cellOptionTable().size());
    EXPECT_EQ(cellOptionTable()[config.optionEntry].debrisResource, tools::kSampleMapDebrisKey);
    const tools::ObjSeqFileWriter file = tools::makeSampleMapDebrisWriter();
    const auto& sequences = file.sequence.sequences;
    for (const unsigned family : {1u, 7u})
        for (unsigned kind = 1; kind <= 3; ++kind) {
            char name[24];
            std::snprintf(name, sizeof name, "MapDebri_%02u_%02u", family, kind);
            EXPECT_TRUE(std::any_of(sequences.begin(), sequences.end(),
                                    [&](const auto& sequence) { return sequence.id == calcNameHash(name); }))
                << name;
        }
}

} // namespace
