#include "game/enemy/zako/ZkBurst.h"
#include "engine/core/QorNameHash.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ZkBurst, TheCommonDebrisIsSixKindsOfOnePieceAndMaybeOneMore) {
    struct Kind {
        const char* motion;
        int32_t box;
        float radius;
    };
    const Kind table[] = {{"破片01", 2, 2.0f}, {"破片02", 2, 2.0f}, {"破片03", 4, 4.0f},
                          {"破片04", 4, 8.0f}, {"破片05", 4, 4.0f}, {"破片06", 2, 8.0f}};
    const cEffWork02::PieceKind* kinds = ZkBurst::getCommonPieceKinds();
    ASSERT_EQ(ZkBurst::kCommonPieceKindCount, std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].motion);
        const cEffWork02::PieceKind& kind = kinds[i];
        EXPECT_EQ(kind.resource, 0u) << "the scatter's resource";
        EXPECT_EQ(kind.sequence, calcNameHash(table[i].motion));
        EXPECT_EQ(ZkBurst::getCommonDebrisMotions()[i], kind.sequence);
        EXPECT_EQ(kind.radius, table[i].radius);
        EXPECT_EQ(kind.body.offsetX, 0);
        EXPECT_EQ(kind.body.offsetY, -4);
        EXPECT_EQ(kind.body.width, table[i].box);
        EXPECT_EQ(kind.body.height, table[i].box + 8);
        EXPECT_EQ(kind.count, 1u);
        EXPECT_EQ(kind.extraCount, 1u);
        EXPECT_EQ(kind.wobbleX, 16.0f);
        EXPECT_EQ(kind.wobbleY, 16.0f);
        EXPECT_EQ(kind.flags, 0x1E7u);
        EXPECT_EQ(kind.scaleX, 1.0f);
        EXPECT_EQ(kind.angle, 0.0f);
        const bool last = i + 1 == std::size(table);
        EXPECT_EQ(kind.landingSequence, last ? calcNameHash("破片06着地") : 0u) << "only the sixth lands";
    }
    EXPECT_EQ(ZkBurst::getCommonDebrisMotions()[6], calcNameHash("破片06着地"));
}

TEST(ZkBurst, EveryScatterThrowsTheSameWay) {
    const cEffWork02::PieceKind kind = ZkBurst::makePieceKind(1, 4.0f, 2, 10, 4, 0);
    const cEffWork02::ScatterParams s = ZkBurst::makeScatter(0x1234, &kind, 1, {10, 20, 30}, {-1, 1, 1});
    EXPECT_EQ(s.resource, 0x1234u);
    EXPECT_EQ(s.kinds, &kind);
    EXPECT_EQ(s.kindCount, 1u);
    EXPECT_EQ(s.origin.y, 20.0f);
    EXPECT_EQ(s.scale.x, -1.0f) << "a work facing left mirrors its pieces";
    EXPECT_EQ(s.layer, 9);
    EXPECT_EQ(s.drawPriority, 168);
    EXPECT_EQ(s.centreOffset.x, 0.0f);
    EXPECT_EQ(s.speedMin, 6.0f);
    EXPECT_EQ(s.speedRange, 4.0f);
    EXPECT_EQ(s.delayMin + s.delayRange, 0.0f);
    EXPECT_FLOAT_EQ(s.direction, float(M_PI / 2));
    EXPECT_EQ(s.outwardSpread, 0.5f);
    EXPECT_FLOAT_EQ(s.randomSpread, float(M_PI / 12));
    EXPECT_EQ(s.life, 180.0f);
    EXPECT_EQ(s.bounceCount, 4);
    EXPECT_EQ(s.noSpeedInheritance + s.useColors, 0);
    EXPECT_EQ(s.addColor[3], 0.0f);
    EXPECT_EQ(s.modColor[3], 1.0f);

    const cEffWork00::CreateParams explosion = ZkBurst::makeExplosion(0, {1, 2, 3});
    EXPECT_EQ(explosion.kind, 0);
    EXPECT_EQ(explosion.layer, 9u);
    EXPECT_EQ(explosion.drawPriority, 167);
    EXPECT_EQ(explosion.scale, 1.0f);
    EXPECT_EQ(explosion.flag, 1);
    EXPECT_EQ(explosion.cameraShake, 0) << "no camera shake";
    EXPECT_EQ(explosion.vibration, 1) << "pad vibration on";
    EXPECT_EQ(explosion.vibrationStrength, -1.0f) << "the kind's own";
}

} // namespace
