#include "game/work/effect/cEffShaderBloomTest.h"
#include "tests/game/work/effect/ShaderFilterFixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Effect = cEffShaderBloomTest;

struct BloomTest : ShaderFilterFixture {
    void SetUp() override {
        ShaderFilterFixture::SetUp();
        addBloomSets();
        effect = new Effect;
        effect->mSpawnInterval = 10.0f;
        effect->mFirstPicture = effect->mSecondPicture = 5;
    }
    void TearDown() override {
        effect->end();
        frame();
        effect.reset();
        ShaderFilterFixture::TearDown();
    }
    // The sequences still running, in the order made.
    std::vector<QorObjSeq*> running() const {
        std::vector<QorObjSeq*> out;
        for (QorObjSeq* seq : sequencesOf(effect.get()))
            if (!seq->mEnded) out.push_back(seq);
        return out;
    }
    static std::pair<uint32_t, uint32_t> pictureOf(const QorObjSeq* seq) {
        return {seq->getResourceKey(), seq->getSequenceId()};
    }
    static std::pair<uint32_t, uint32_t> row(uint32_t index) {
        return {Effect::kPictures[index].resource, Effect::kPictures[index].animation};
    }

    QorTSharedPointer<Effect> effect;
};

TEST_F(BloomTest, TheTableAndDescriptor) {
    QorDTI::buildTree();
    EXPECT_EQ(QorDTI::findByName("cEffShaderBloomTest"), &Effect::sMyDTI);
    EXPECT_EQ(Effect::sMyDTI.getParent(), &cEffShaderBase::sMyDTI);
    EXPECT_EQ(Effect::sMyDTI.createWithArgs(1, 2, 3, 4), nullptr);
    const std::pair<uint32_t, const char*> rows[] = {{0x2C2E93CFu, "札"},
                                                     {0xB7CDCC1Eu, "ジャンプ_下降"},
                                                     {0xB2F03FC4u, "移動"},
                                                     {0x0D2AE5BEu, "移動_歩き"},
                                                     {0x0D2AE5BEu, "ジャンプ_上昇"}};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(row(i), std::make_pair(rows[i].first, calcNameHash(rows[i].second))) << i;
}

TEST_F(BloomTest, DisplayShowsBothPicturesWithTheirSets) {
    effect->mFirstPicture = 0;
    effect->mFirstDrawPriority = 20;
    effect->mFirstConstants[0][0] = 0.5f;
    effect->mSecondPicture = 1;
    effect->mSecondDrawPriority = 30;
    effect->placeOnLayer(9);
    frame();
    std::vector<QorObjSeq*> seqs = running();
    ASSERT_EQ(seqs.size(), 2u);
    EXPECT_EQ(pictureOf(seqs[0]), row(0));
    EXPECT_EQ(rootShaderSet(seqs[0]), bloomSets[0].get());
    EXPECT_EQ(seqs[0]->getDrawPriority(), 20);
    EXPECT_EQ(seqs[0]->findNode(calcNameHash("Root"))->mChannels[18], 0.5f) << "the first constants applied";
    EXPECT_EQ(pictureOf(seqs[1]), row(1));
    EXPECT_EQ(rootShaderSet(seqs[1]), bloomSets[1].get());
    EXPECT_EQ(seqs[1]->getDrawPriority(), 30);

    // The same index keeps its sequence; the priority follows the setting.
    const QorTWeakPointer<QorObjSeq> first(seqs[0]);
    effect->mFirstDrawPriority = 21;
    frame();
    EXPECT_EQ(running().size(), 2u);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(first.get()->mEnded);
    EXPECT_EQ(first.get()->getDrawPriority(), 21);

    // Out of the table: nothing new, the last sequence stays.
    effect->mFirstPicture = 5;
    effect->mSecondPicture = 9;
    frame();
    EXPECT_EQ(running().size(), 2u);
    EXPECT_FALSE(first.get()->mEnded);

    // A different index replaces it.
    effect->mFirstPicture = 4;
    frame();
    EXPECT_TRUE(first.isNull() || first.get()->mEnded);
    seqs = running();
    ASSERT_EQ(seqs.size(), 2u);
    EXPECT_EQ(pictureOf(seqs[1]), row(4));

    // Another mode ends the display at its next step.
    effect->mMode = 2;
    frame();
    EXPECT_TRUE(running().empty());
    frame();
    EXPECT_TRUE(sequencesOf(effect.get()).empty());
}

TEST_F(BloomTest, ThrowingSpawnsCopiesWithCyclingRowsAndPriorities) {
    struct Case {
        uint32_t count;
        std::vector<uint32_t> rows;
        std::vector<int32_t> priorities;
    };
    std::vector<int32_t> b;
    for (int32_t i = 1; i < 255; ++i) b.push_back(i);
    b.push_back(0);
    std::vector<uint32_t> a;
    for (uint32_t i = 1; i <= 255; ++i) a.push_back(i % 5);
    const Case cases[] = {
        {0, {}, {}},
        {3, {1, 2, 3}, {1, 2, 3}},
        {255, a, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        effect = new Effect;
        effect->mMode = 1;
        effect->mSpawnInterval = 1000.0f;
        effect->mSpawnCount = c.count;
        effect->placeOnLayer(9);
        frame();
        const std::vector<QorObjSeq*> seqs = running();
        ASSERT_EQ(seqs.size(), c.rows.size());
        for (size_t i = 0; i < seqs.size(); ++i) {
            EXPECT_EQ(pictureOf(seqs[i]), row(c.rows[i])) << i;
            EXPECT_EQ(seqs[i]->getDrawPriority(), c.priorities[i]) << i;
            EXPECT_EQ(rootShaderSet(seqs[i]), bloomSets[0].get());
        }
        frame();
        EXPECT_EQ(running().size(), c.rows.size()) << "nothing more before the interval";
        effect->end();
        frame();
    }
}

TEST_F(BloomTest, ACopyFlysUntilItFallsBelowTheLine) {
    effect->mMode = 1;
    effect->mSpawnInterval = 100000.0f;
    effect->mSpawnCount = 1;
    effect->mSpawnY = -200.0f;
    effect->placeOnLayer(9);
    frame();
    ASSERT_EQ(running().size(), 1u);
    const QorTWeakPointer<QorObjSeq> copy(running()[0]);
    float lowest = 0.0f;
    int32_t frames = 0;
    while (!copy.isNull() && !copy.get()->mEnded && frames < 1000) {
        const float y = copy.get()->mLocalMatrix.getMatrix().m[3][1];
        lowest = std::min(lowest, y);
        frame();
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_GT(frames, 10) << "it rises before it falls";
    EXPECT_GT(lowest, -300.0f);
    EXPECT_LT(lowest, -280.0f);

    // Back to display mode: the thrower stops; no new copies.
    effect->mMode = 0;
    effect->mSpawnInterval = 0.0f;
    for (int32_t i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(running().empty());
}

} // namespace
