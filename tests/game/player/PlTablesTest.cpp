#include "engine/core/QorNameHash.h"
#include "game/player/Pl00EffectName.h"
#include "game/player/Pl00MotionTable.h"
#include "game/player/PlDefaultHitParams.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

TEST(PlMotionTable, RowsGiveTheirFormAndVariantColumns) {
    struct Case {
        int32_t row;
        uint32_t columns[4];
    };
    // Hashes worked out by hand from the names, so a table and a hash that
    // share a misreading cannot both pass.
    const Case cases[] = {
        {34, {0xCAF16BBDu, 0x694881E7u, 0xAA3A7A9Du, 0x9AAC7437u}},
        {66, {0x689A8EFFu, 0x689A8EFFu, 0x689A8EFFu, 0x689A8EFFu}},
    };
    for (const Case& c : cases) {
        for (int32_t column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << column);
            EXPECT_EQ(motionHash(c.row, column / 2, column % 2), c.columns[column]);
        }
    }
    EXPECT_EQ(motionHash(29, 1, 1), 0x291BC703u) << "blitz light: the light cut";
    EXPECT_EQ(motionHash(29, 1, 0), calcNameHash("地上1段目斬り")) << "blitz plain";
    EXPECT_EQ(motionHash(7, 1, 1), calcNameHash("ジャンプ上昇はじめ（ブリッツ）")) << "full-width brackets";
    EXPECT_EQ(motionHash(13, 1, 0), calcNameHash("壁蹴り(ブリッツ)")) << "ASCII brackets";
    EXPECT_EQ(motionHash(6, 1, 0), motionHash(6, 0, 0)) << "row 6 keeps its name in every column";
    EXPECT_NE(motionHash(10, 1, 0), motionHash(10, 0, 0));
}

TEST(PlMotionTable, HasSixtySevenRowsAndNothingBeyond) {
    EXPECT_EQ(getPl00MotionTable().size(), 67u);
    EXPECT_EQ(motionHash(0, 0, 0), calcNameHash("待機"));
    for (int32_t row : {67, 100, -1}) EXPECT_EQ(motionHash(row, 0, 0), 0u) << row;
}

TEST(PlEffectNames, HashTheirExactNames) {
    EXPECT_EQ(Pl00EffectName::HoverVernierBlitz, 0x593B8766u);
    EXPECT_EQ(Pl00EffectName::OverDriveFrontCross, 0xDE5C675Bu);
    EXPECT_EQ(Pl00DemoActionName::MotherFallExplodeSilhouette, 0xE84BC4A7u);
    // The phantoms play the fly motions' sequences.
    EXPECT_EQ(Pl00EffectName::PhantomFlyUp, motionHash(17, 0, 0));
    EXPECT_EQ(Pl00EffectName::PhantomLandWallLower, motionHash(23, 1, 1));
}

TEST(PlDefaultHitParams, TagsPickTheDashAndBlitzRecords) {
    struct Case {
        int32_t kind;
        uint32_t attributes;
        uint8_t powerType;
        uint32_t power;
    };
    const Case cases[] = {
        {0, 0x800, 3, 13},
        {1, 0x1, 0, 0x3F800000u}, // 1.0f
        {6, 0x800, 3, 0},
        {7, 0x1, 3, 0},
    };
    const auto attacks = getPlayerAttackParams();
    ASSERT_EQ(attacks.size(), std::size(cases));
    for (size_t tag = 0; tag < attacks.size(); ++tag) {
        SCOPED_TRACE(tag);
        const Hit::AttackParams& a = attacks[tag];
        EXPECT_EQ(a.mJudgeKind, 2);
        EXPECT_EQ(a.mBase.mHitOnce, 1);
        EXPECT_EQ(a.mBase.mAttackKind, cases[tag].kind);
        EXPECT_EQ(a.mBase.mAttackFlags, cases[tag].attributes);
        EXPECT_EQ(a.mBase.mAttackFlags2, 0u);
        EXPECT_EQ(a.mBase.mExtraValue, 0);
        EXPECT_EQ(a.mPow.mUse.mValue, 0);
        EXPECT_EQ(a.mPow.mType.mFormula, cases[tag].powerType);
        EXPECT_EQ(a.mPow.mType.mValue, cases[tag].power);
    }
    EXPECT_EQ(attacks[1].mPow.mType.getFloat(), 1.0f);

    const Hit::DefenseParams& defense = getPlayerDefenseParams();
    EXPECT_EQ(defense.mJudgeKind, 2);
    EXPECT_EQ(defense.mBase.mDefenseKind, 0);
    EXPECT_EQ(defense.mBase.mDefenseFlags, 0x2010u);
    EXPECT_EQ(defense.mBase.mDefenseFlags2, 0u);
}

} // namespace
