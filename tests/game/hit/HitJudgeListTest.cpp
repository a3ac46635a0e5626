#include "game/hit/OzrcHitJudgeListCtrl.h"
#include "tests/game/hit/HitTestParty.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using hittest::Block;
using hittest::Side;
using Base = OzrcHitInfo::CreateHitJudgeBlockParams::Base;

struct JudgeList : ::testing::Test {
    OzrcHitJudgeBlock::SPtr block(OzrcHitParams* first, int32_t firstCode, OzrcHitParams* second,
                                  int32_t secondCode) {
        return new Block(Side(Base(first, &rect, {}), firstCode), Side(Base(second, &rect, {}), secondCode));
    }

    static size_t total(const OzrcHitJudgeListCtrl::JudgeList& list) {
        size_t n = 0;
        for (const auto& [outer, inners] : list)
            for (const auto& [inner, codes] : inners)
                for (const auto& [c1, map] : codes)
                    for (const auto& [c2, blocks] : map) n += blocks.size();
        return n;
    }

    HitRect rect;
    // Made in this order, so a orders before b before c, whatever their addresses.
    OzrcHitParams::SPtr a = new OzrcHitParams, b = new OzrcHitParams, c = new OzrcHitParams;
    OzrcHitJudgeListCtrl control;
};

TEST_F(JudgeList, PartiesOrderByRegistration) {
    control.add(block(c.get(), 0, a.get(), 0).get());
    control.add(block(a.get(), 0, c.get(), 0).get());
    control.add(block(b.get(), 0, a.get(), 0).get());
    control.add(nullptr);
    const auto& list = control.getCurrentList();
    ASSERT_EQ(list.size(), 3u);
    auto it = list.begin();
    EXPECT_EQ((it++)->first, a.get());
    EXPECT_EQ((it++)->first, b.get());
    EXPECT_EQ(it->first, c.get());
}

TEST_F(JudgeList, SwitchingOrientationCopiesUnderSwappedKeys) {
    const OzrcHitJudgeBlock::SPtr ab = block(a.get(), 1, b.get(), 2);
    control.add(ab.get());
    control.add(ab.get()); // filed twice
    control.add(block(a.get(), 3, c.get(), 4).get());

    control.setOrientation(1);
    EXPECT_EQ(control.getOrientation(), 1);
    auto& current = control.getCurrentList();
    ASSERT_EQ(current[b.get()][a.get()][2][1].size(), 2u);
    EXPECT_EQ(current[b.get()][a.get()][2][1][0], ab);
    EXPECT_EQ(current[c.get()][a.get()][4][3].size(), 1u);
    EXPECT_EQ(total(control.getList(0)), 3u);
    EXPECT_EQ(total(control.getList(1)), 3u);

    // A second call, and a value above 1, change nothing.
    control.setOrientation(1);
    control.setOrientation(2);
    EXPECT_EQ(total(control.getList(1)), 3u);
    EXPECT_EQ(control.getOrientation(), 1);

    // Added now, a block goes under defender-first keys.
    control.add(block(c.get(), 5, b.get(), 6).get());
    EXPECT_EQ(control.getCurrentList()[b.get()][c.get()][6][5].size(), 1u);

    control.restart();
    EXPECT_EQ(control.getOrientation(), 0);
    EXPECT_TRUE(control.getList(0).empty());
    EXPECT_TRUE(control.getList(1).empty());
}

TEST_F(JudgeList, ResetSetsTheStartOrientation) {
    control.add(block(a.get(), 0, b.get(), 0).get());
    control.reset(1);
    EXPECT_EQ(control.getOrientation(), 1);
    EXPECT_TRUE(control.getList(0).empty());
    control.setOrientation(0);
    control.restart();
    EXPECT_EQ(control.getOrientation(), 1);
}

TEST_F(JudgeList, FilterRemovesWhatThePredicateRejects) {
    const std::array<uint32_t, 1> one{1};
    const std::array<uint32_t, 2> twice{2, 2};
    const auto none = [](OzrcHitJudgeBlock&) { return false; };

    // On an empty list: false, and nothing created.
    EXPECT_FALSE(control.filter(none, one, one));
    EXPECT_TRUE(control.getCurrentList().empty());

    const OzrcHitJudgeBlock::SPtr kept = block(a.get(), 1, b.get(), 2);
    const OzrcHitJudgeBlock::SPtr other = block(a.get(), 1, b.get(), 3);
    control.add(block(a.get(), 1, b.get(), 2).get());
    control.add(kept.get());
    control.add(block(a.get(), 1, b.get(), 2).get());
    control.add(other.get());

    // Only the named codes are visited; a code named twice is visited twice.
    int visits = 0;
    const auto keepOnly = [&](OzrcHitJudgeBlock& candidate) {
        ++visits;
        return &candidate == kept.get();
    };
    EXPECT_TRUE(control.filter(keepOnly, one, twice));
    EXPECT_EQ(visits, 3 + 1);
    auto& codes = control.getCurrentList()[a.get()][b.get()][1];
    ASSERT_EQ(codes[2].size(), 1u);
    EXPECT_EQ(codes[2][0], kept);
    EXPECT_EQ(codes[3].size(), 1u);
    EXPECT_EQ(other->getRefCount(), 2);

    // Rejecting all empties the visited vectors but keeps their entries; a
    // missing code gets an empty entry.
    const std::array<uint32_t, 2> inner{2, 9};
    EXPECT_TRUE(control.filter(none, one, inner));
    EXPECT_TRUE(codes.at(2).empty());
    EXPECT_TRUE(codes.at(9).empty());
    EXPECT_EQ(codes.at(3).size(), 1u);
    EXPECT_EQ(kept->getRefCount(), 1);
    EXPECT_FALSE(control.filter(none, one, inner));
}

TEST_F(JudgeList, ResolvePairsErasesTheDroppedPairs) {
    EXPECT_FALSE(control.resolvePairs([](OzrcHitJudgeListCtrl::CodeMap&) { return false; }));
    control.add(block(a.get(), 0, b.get(), 0).get());
    control.add(block(a.get(), 0, c.get(), 0).get());
    std::vector<size_t> seen;
    const auto dropFirst = [&](OzrcHitJudgeListCtrl::CodeMap& codes) {
        seen.push_back(codes.at(0).at(0).size());
        return seen.size() > 1;
    };
    EXPECT_TRUE(control.resolvePairs(dropFirst));
    EXPECT_EQ(seen.size(), 2u);
    const auto& inners = control.getCurrentList().at(a.get());
    ASSERT_EQ(inners.size(), 1u);
    EXPECT_EQ(inners.begin()->first, c.get());
}

} // namespace
