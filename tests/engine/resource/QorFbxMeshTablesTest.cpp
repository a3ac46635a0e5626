#include "engine/core/QorNameHash.h"
#include "engine/resource/QorFbxDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QorFbxCornerVertex cornerOf(float seed) {
    // 61 floats from the position to the weights, then the four bone bytes.
    float words[61];
    for (int i = 0; i < 61; ++i) words[i] = seed + float(i);
    QorFbxCornerVertex v{};
    std::memcpy(&v, words, sizeof words);
    for (uint8_t b = 0; b < 4; ++b) v.mBones[b] = uint8_t(uint8_t(seed) + b);
    return v;
}

bool allZero(const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < n; ++i)
        if (p[i]) return false;
    return true;
}

TEST(QorFbxMeshTables, ResizeZeroesEveryVertexAndIndexKeptOnesToo) {
    QorFbxMeshPart part;
    part.addVertex(cornerOf(1.0f));
    part.addVertex(cornerOf(2.0f));
    part.reserve(10);
    EXPECT_GE(part.mVertices.capacity(), 10u);
    EXPECT_GE(part.mIndices.capacity(), 10u);
    part.mIndices = {5, 6};
    part.resize(3);
    ASSERT_EQ(part.mVertices.size(), 3u);
    EXPECT_TRUE(allZero(part.mVertices.data(), 3 * sizeof(QorFbxCornerVertex)));
    EXPECT_EQ(part.mIndices, (std::vector<uint32_t>{0, 0, 0}));
}

TEST(QorFbxMeshTables, SplitFillsTheArraysOfSetBitsOnly) {
    struct Case {
        uint32_t bit;
        size_t width;
        size_t offset; // of the attribute in the 248-byte vertex
    };
    for (const Case& c :
         {Case{0, 12, 0}, Case{3, 8, 36}, Case{11, 16, 100}, Case{19, 16, 228}, Case{20, 4, 244}}) {
        SCOPED_TRACE(c.bit);
        QorFbxMeshPart part;
        part.mFormat = 0;
        part.setAttribute(c.bit);
        part.addVertex(cornerOf(1.0f));
        part.addVertex(cornerOf(100.0f));
        const std::vector<uint8_t> kept = {9, 9, 9};
        const uint32_t other = c.bit == 0 ? 1 : 0;
        part.mAttributes[other] = kept;
        part.buildAttributeArrays();
        const std::vector<uint8_t>& array = part.mAttributes[c.bit];
        ASSERT_EQ(array.size(), 2 * c.width);
        EXPECT_EQ(std::memcmp(array.data() + c.width,
                              reinterpret_cast<const uint8_t*>(&part.mVertices[1]) + c.offset, c.width),
                  0);
        EXPECT_EQ(part.mAttributes[other], kept) << "a clear bit keeps its array";
        for (uint32_t b = 0; b < kFbxAttributeCount; ++b)
            if (b != c.bit && b != other) {
                EXPECT_TRUE(part.mAttributes[b].empty()) << b;
            }
    }
    // The position of the second vertex, by hand: 100, 101, 102.
    QorFbxMeshPart part;
    part.addVertex(cornerOf(1.0f));
    part.addVertex(cornerOf(100.0f));
    part.buildAttributeArrays();
    float position[3];
    std::memcpy(position, part.mAttributes[0].data() + 12, 12);
    EXPECT_EQ(position[0], 100.0f);
    EXPECT_EQ(position[2], 102.0f);
}

TEST(QorFbxMeshTables, AttributeMaskStartsWithThePositionBit) {
    QorFbxMeshPart part;
    EXPECT_TRUE(part.testAttribute(0));
    EXPECT_FALSE(part.testAttribute(5));
    part.setAttribute(5);
    part.setAttribute(31);
    part.setAttribute(40);
    EXPECT_TRUE(part.testAttribute(5));
    EXPECT_TRUE(part.testAttribute(31));
    EXPECT_FALSE(part.testAttribute(40));
    EXPECT_EQ(part.mFormat, 1u | 1u << 5 | 1u << 31);
}

TEST(QorFbxMeshTables, InfluencesFillInOrderThenReplaceTheSmallest) {
    QorFbxInfluence slots;
    const float weights[4] = {0.5f, 0.2f, 0.9f, 0.1f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(insertSkinWeight(slots, weights[i], uint8_t(i)), i);
    EXPECT_EQ(insertSkinWeight(slots, 0.3f, 7), 3);
    EXPECT_EQ(slots[3].mWeight, 0.3f);
    EXPECT_EQ(slots[3].mBone, 7);
    EXPECT_EQ(insertSkinWeight(slots, 0.05f, 8), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].mWeight, weights[i]);
}

TEST(QorFbxMeshTables, VertexKeysPackTwoWordsAndMissingOnesAnswerMinusOne) {
    QorFbxMeshPart part;
    EXPECT_EQ(QorFbxMeshPart::makeVertexKey(1, 2), (uint64_t(1) << 32) + 2);
    EXPECT_EQ(QorFbxMeshPart::makeVertexKey(0, 0xFFFFFFFFu), 0xFFFFFFFFull);
    EXPECT_EQ(part.findVertex(1, 2), -1);
    part.mVertexMap[QorFbxMeshPart::makeVertexKey(1, 2)] = 7;
    EXPECT_EQ(part.findVertex(1, 2), 7);
    EXPECT_EQ(part.findVertex(2, 1), -1);
}

TEST(QorFbxMeshTables, ANewClusterRecordHasIdentityMatrices) {
    QorFbxClusterRecord cluster;
    const math::Matrix identity;
    EXPECT_EQ(std::memcmp(cluster.mTransform.m, identity.m, sizeof identity.m), 0);
    EXPECT_EQ(std::memcmp(cluster.mTransformLink.m, identity.m, sizeof identity.m), 0);
    EXPECT_EQ(cluster.mValue, 0);
    EXPECT_TRUE(cluster.mName.getValue().isEmpty());
    EXPECT_TRUE(cluster.mLinkName.getValue().isEmpty());
}

TEST(QorFbxMeshTables, NodesOfOneNameAreSiblingsAndTheLastIsFound) {
    QorFbxDocument document(nullptr, 0);
    QorFbxNode root;
    QorFbxNode* first = document.addNode(&root, "Model", 5, 3, 40);
    QorFbxNode* second = document.addNode(&root, "Model", 5, 1, 90);
    EXPECT_EQ(root.getFirstChild(), first);
    EXPECT_EQ(first->mNext, second);
    EXPECT_EQ(second->mNext, nullptr);
    EXPECT_EQ(root.findChild("Model"), second);
    EXPECT_EQ(root.findChild(calcNameHash("Model")), second);
    EXPECT_EQ(second->mPropertyCount, 1u);
    EXPECT_EQ(second->mPropertyStart, 90u);
    EXPECT_EQ(second->mPropertyCursor, 90u);
}

} // namespace
