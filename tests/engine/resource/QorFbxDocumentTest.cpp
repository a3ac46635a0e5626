#include "engine/resource/QorFbxDocument.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorFile.h"
#include "tools/FbxBinaryWriter.h"
#include "tools/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace tools;

namespace {

QorFbxDocument parseBytes(const std::string& bytes) {
    return QorFbxDocument(bytes.data(), bytes.size());
}

std::string logOf(const QorFbxDocument& document) {
    return document.getLog().getText() ? document.getLog().getText() : "";
}

std::string offsetMessage(uint64_t offset, const char* text) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%016llx:", static_cast<unsigned long long>(offset));
    return std::string(prefix) + text + "\n";
}

// Node "N" with one child "Item" holding the given properties.
std::string oneItem(std::vector<FbxProperty> properties, uint32_t version = 7400) {
    return writeFbxBinary(version, {{"N", {}, {{"Item", std::move(properties), {}}}}});
}

QorFbxNode* item(const QorFbxDocument& document) {
    return document.getNodeTree().findChild("N")->findChild("Item");
}

} // namespace

TEST(QorFbxDocument, HeaderChecks) {
    const std::string valid = writeFbxBinary(7100, {});
    std::string wrongMagic = valid;
    wrongMagic[5] = 'x';
    std::string old = valid;
    putU32(old, 23, 7099);
    const struct {
        std::string bytes;
        const char* log;
    } cases[] = {
        {"", "Invalid file.\n"},
        {std::string(22, 'K'), "Invalid file.\n"},
        {valid.substr(0, 22), "Invalid file.\n"},
        {wrongMagic, "Invalid file format.\n"},
        {old, "Unsuported version [7099].\n"},
        {valid, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        const QorFbxDocument document = parseBytes(c.bytes);
        EXPECT_EQ(logOf(document), c.log);
        EXPECT_EQ(document.isFailed(), *c.log != '\0');
    }
}

TEST(QorFbxDocument, ReadsFilesThroughTheFileLayer) {
    const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/QorFbxDocumentTest";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/model.fbx";
    std::ofstream(path, std::ios::binary) << oneItem({fbxInt32(7)});

    QorFbxDocument document(LOCATION_ABSOLUTE, path.c_str());
    EXPECT_FALSE(document.isFailed());
    int32_t value = 0;
    EXPECT_TRUE(document.readInt32(item(document), value));
    EXPECT_EQ(value, 7);

    const QorFbxDocument missing(LOCATION_ABSOLUTE, (folder + "/missing.fbx").c_str());
    EXPECT_TRUE(missing.isFailed());
    EXPECT_EQ(logOf(missing), "");
}

// Written by hand: version 7400, one node "A" (13-byte header) with an 'I' 5
// and a child "B", then the null records.
TEST(QorFbxDocument, NarrowHeadersByHand) {
    std::string bytes("Kaydara FBX Binary  \0\x1a\0", 23);
    appendU32(bytes, 7400);
    const size_t a = bytes.size(); // 27
    appendU32(bytes, 0);           // end offset, below
    appendU32(bytes, 1);
    appendU32(bytes, 5);
    bytes += '\1';
    bytes += 'A';
    bytes += 'I';
    appendU32(bytes, 5);
    const size_t b = bytes.size();
    appendU32(bytes, static_cast<uint32_t>(b + 14));
    appendU32(bytes, 0);
    appendU32(bytes, 0);
    bytes += '\1';
    bytes += 'B';
    bytes.append(13, '\0');
    putU32(bytes, a, static_cast<uint32_t>(bytes.size()));
    bytes.append(13, '\0');

    QorFbxDocument document = parseBytes(bytes);
    ASSERT_FALSE(document.isFailed()) << logOf(document);
    QorFbxNode* nodeA = document.getNodeTree().findChild("A");
    ASSERT_NE(nodeA, nullptr);
    EXPECT_EQ(nodeA->mPropertyStart, 27u + 13 + 1);
    EXPECT_EQ(nodeA->mPropertyCount, 1u);
    int32_t value = 0;
    EXPECT_TRUE(document.readInt32(nodeA, value));
    EXPECT_EQ(value, 5);
    ASSERT_NE(nodeA->findChild("B"), nullptr);
    EXPECT_EQ(nodeA->findChild("B")->mPropertyStart, b + 14);
}

TEST(QorFbxDocument, HeaderWidthFollowsTheVersion) {
    for (const uint32_t version : {7100u, 7400u, 7500u, 7700u}) {
        SCOPED_TRACE(version);
        const std::string bytes = oneItem({fbxInt32(3)}, version);
        QorFbxDocument document = parseBytes(bytes);
        ASSERT_FALSE(document.isFailed()) << logOf(document);
        const uint32_t header = version >= 7500 ? 25 : 13;
        EXPECT_EQ(document.getNodeTree().findChild("N")->mPropertyStart, 27 + header + 1);
        EXPECT_EQ(item(document)->mPropertyStart, 27 + header + 1 + header + 4);
        // The other width misreads the same records.
        std::string swapped = bytes;
        putU32(swapped, 23, version >= 7500 ? 7400 : 7500);
        const QorFbxDocument misread = parseBytes(swapped);
        const QorFbxNode* node = misread.getNodeTree().findChild("N");
        EXPECT_TRUE(misread.isFailed() || !node || !node->findChild("Item"));
    }
}

TEST(QorFbxDocument, SameNamedChildrenLookupFindsTheLastWalkFindsBoth) {
    QorFbxDocument document = parseBytes(writeFbxBinary(
        7500, {{"N", {}, {{"Item", {fbxInt32(1)}, {}}, {"Other", {}, {}}, {"Item", {fbxInt32(2)}, {}}}}}));
    const QorFbxNode* parent = document.getNodeTree().findChild("N");
    int32_t value = 0;
    ASSERT_TRUE(document.readInt32(parent->findChild("Item"), value));
    EXPECT_EQ(value, 2);
    std::vector<uint32_t> walk;
    for (QorFbxNode* child = parent->getFirstChild(); child; child = child->mNext)
        walk.push_back(child->mNameHash);
    EXPECT_EQ(walk,
              (std::vector<uint32_t>{calcNameHash("Item"), calcNameHash("Other"), calcNameHash("Item")}));
    EXPECT_EQ(parent->findChild("Missing"), nullptr);
}

TEST(QorFbxDocument, ArraysAreCopiedOrInflated) {
    std::vector<double> doubles;
    for (int i = 0; i < 300; ++i) doubles.push_back(i * 0.25);
    const std::vector<int32_t> ints = {1, -2, 3, 0x7FFFFFFF};
    const std::vector<int64_t> longs = {-1, 1LL << 40};
    const std::vector<float> floats = {0.5f, -1.5f};
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed);
        QorFbxDocument document =
            parseBytes(oneItem({fbxDoubleArray(doubles, compressed), fbxInt32Array(ints, compressed),
                                fbxInt64Array(longs, compressed), fbxFloatArray(floats, compressed)}));
        QorFbxNode* node = item(document);
        std::vector<double> outDoubles;
        std::vector<int32_t> outInts;
        std::vector<int64_t> outLongs;
        std::vector<float> outFloats;
        EXPECT_TRUE(document.readDoubleArray(node, outDoubles));
        EXPECT_TRUE(document.readInt32Array(node, outInts));
        EXPECT_TRUE(document.readInt64Array(node, outLongs));
        EXPECT_TRUE(document.readFloatArray(node, outFloats));
        EXPECT_EQ(outDoubles, doubles);
        EXPECT_EQ(outInts, ints);
        EXPECT_EQ(outLongs, longs);
        EXPECT_EQ(outFloats, floats);
        EXPECT_FALSE(document.isFailed()) << logOf(document);
    }
}

TEST(QorFbxDocument, EmptyArrayMovesPastItsHeaderOnly) {
    // Count 0 with a compressed length that the reader does not follow.
    FbxProperty empty = fbxInt32Array({});
    putU32(empty.value, 4, 1);
    putU32(empty.value, 8, 99);
    QorFbxDocument document = parseBytes(oneItem({empty, fbxInt32(4)}));
    QorFbxNode* node = item(document);
    std::vector<int32_t> values = {9};
    EXPECT_TRUE(document.readInt32Array(node, values));
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(node->mPropertyCursor, node->mPropertyStart + 13);
}

TEST(QorFbxDocument, ReadersCheckTheTypeCode) {
    QorFbxDocument document =
        parseBytes(oneItem({fbxObjectName("Body", "Model"), fbxInt64(-9), fbxDouble(2.5), fbxChar('K'),
                            fbxString("plain"), fbxInt32(1)}));
    QorFbxNode* node = item(document);
    QorString text;
    int64_t l = 0;
    double d = 0;
    char c = 0;
    EXPECT_TRUE(document.readString(node, text));
    EXPECT_TRUE(text == "Body");
    EXPECT_TRUE(document.readInt64(node, l));
    EXPECT_EQ(l, -9);
    EXPECT_TRUE(document.readDouble(node, d));
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(document.readChar(node, c));
    EXPECT_EQ(c, 'K');
    // A wrong code is consumed all the same.
    const uint32_t before = node->mPropertyCursor;
    int32_t i = 0;
    EXPECT_FALSE(document.readInt32(node, i));
    EXPECT_EQ(node->mPropertyCursor, before + 1);
    EXPECT_FALSE(document.isFailed());
}

TEST(QorFbxDocument, SkipPropertyPassesEveryCode) {
    FbxProperty unknown{'Z', std::string(4, '\0')};
    QorFbxDocument document =
        parseBytes(oneItem({fbxChar(1), fbxInt16(-2), fbxInt32(3), fbxFloat(4), fbxDouble(5), fbxInt64(6),
                            fbxString("seven"), fbxRaw(std::string("\0\1\2", 3)), fbxBoolArray({1, 0, 1}),
                            fbxBoolArray({1, 1}, true), fbxInt32Array({1}), fbxFloatArray({1, 2}, true),
                            fbxInt64Array({3}), fbxDoubleArray({4}, true), fbxInt32(42), unknown}));
    QorFbxNode* node = item(document);
    const std::string codes = "CYIFDLSRbbifld";
    for (const char code : codes) EXPECT_EQ(document.skipProperty(node), code);
    int32_t value = 0;
    EXPECT_TRUE(document.readInt32(node, value));
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(document.isFailed());
    const uint32_t afterCode = node->mPropertyCursor + 1;
    EXPECT_EQ(document.skipProperty(node), 'Z');
    EXPECT_EQ(node->mPropertyCursor, afterCode);
    EXPECT_EQ(logOf(document), offsetMessage(afterCode, "Unknown type."));
    EXPECT_TRUE(document.isFailed());
}

TEST(QorFbxDocument, LayerElementsAreNamedByTheirSetNumber) {
    QorFbxDocument document = parseBytes(
        writeFbxBinary(7400, {{"Geometry",
                               {},
                               {{"LayerElementUV", {fbxInt32(1)}, {{"UV", {fbxDoubleArray({0.5})}, {}}}},
                                {"LayerElementColor", {fbxInt32(0)}, {}},
                                {"LayerElementNormal", {fbxInt32(0)}, {}}}}}));
    const QorFbxNode* geometry = document.getNodeTree().findChild("Geometry");
    const QorFbxNode* uv = geometry->findChild("LayerElementUV1");
    ASSERT_NE(uv, nullptr);
    EXPECT_NE(uv->findChild("UV"), nullptr);
    ASSERT_NE(geometry->findChild("LayerElementUV"), nullptr);
    EXPECT_TRUE(geometry->findChild("LayerElementUV")->mChildren.empty());
    EXPECT_EQ(uv->mPropertyCursor, uv->mPropertyStart);
    EXPECT_NE(geometry->findChild("LayerElementColor0"), nullptr);
    EXPECT_EQ(geometry->findChild("LayerElementNormal0"), nullptr);
    EXPECT_EQ(geometry->mChildren.size(), 5u);
}

TEST(QorFbxDocument, MessagesAreLinesCutAt1023Characters) {
    QorFbxDocument document = parseBytes(writeFbxBinary(7400, {}));
    document.log("%s", std::string(2000, 'x').c_str());
    document.log("next");
    EXPECT_EQ(logOf(document), std::string(1023, 'x') + "\nnext\n");
    EXPECT_TRUE(document.isFailed());
}

TEST(QorFbxDocument, MalformedRecordsStopTheParse) {
    const std::string valid = oneItem({fbxInt32Array({1, 2, 3}, true), fbxString("text")});
    const uint32_t item = 27 + 13 + 1;
    std::string backwards = valid;
    putU32(backwards, item, item);
    std::string pastEnd = valid;
    putU32(pastEnd, item + 8, 1u << 20); // property list length
    std::string nameLong = valid;
    nameLong[item + 12] = '\xff';

    std::string deep;
    {
        FbxNode node{"D", {}, {}};
        for (int i = 0; i < 300; ++i) node = FbxNode{"D", {}, {node}};
        deep = writeFbxBinary(7500, {node});
    }
    const struct {
        const char* name;
        std::string bytes;
        uint64_t offset;
    } cases[] = {
        {"end offset not forward", backwards, item},
        {"property list past the file", pastEnd, item},
        {"name past the file", nameLong, item},
        {"nesting over 256", deep, 27 + 256 * 26},
        {"no null record", valid.substr(0, valid.size() - 13), valid.size() - 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QorFbxDocument document = parseBytes(c.bytes);
        EXPECT_TRUE(document.isFailed());
        const std::string log = logOf(document);
        EXPECT_EQ(log, offsetMessage(c.offset, "Invalid record."));
    }
    // Every cut of a valid file fails cleanly.
    for (size_t size = 0; size < valid.size(); ++size)
        EXPECT_TRUE(parseBytes(valid.substr(0, size)).isFailed());
}

TEST(QorFbxDocument, ArraysAreBoundedByTheFile) {
    const auto readAfterPatch = [](size_t at, uint32_t value, bool compressed,
                                   const std::vector<double>& values = {1, 2}) {
        std::string bytes = oneItem({fbxDoubleArray(values, compressed)});
        putU32(bytes, 27 + 13 + 1 + 13 + 4 + 1 + at, value);
        QorFbxDocument document = parseBytes(bytes);
        std::vector<double> out;
        const bool read = document.readDoubleArray(item(document), out);
        return std::make_pair(read, logOf(document));
    };
    const struct {
        const char* name;
        size_t at;
        uint32_t value;
        bool compressed;
    } cases[] = {
        {"raw count past the file", 0, 1000, false},
        {"compressed length past the file", 8, 1000, true},
        {"inflated size over the limit", 0, (256u << 20) / 8 + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [read, log] = readAfterPatch(c.at, c.value, c.compressed);
        EXPECT_FALSE(read);
        EXPECT_NE(log.find("Invalid record."), std::string::npos);
    }
    // A stream shorter than its count still reads; the rest stays zero.
    const auto [read, log] = readAfterPatch(0, 3, true);
    EXPECT_TRUE(read);
    EXPECT_EQ(log, "");

    // Deflate gives at most 1032 bytes a byte: a count past what the
    // compressed length can give is refused before anything is allocated.
    const std::string bytes = oneItem({fbxDoubleArray({1, 2}, true)});
    const uint32_t compressed =
        loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 27 + 13 + 1 + 13 + 4 + 1 + 8);
    const uint32_t most = compressed * 1032 / 8;
    EXPECT_TRUE(readAfterPatch(0, most, true).first);
    const auto [over, overLog] = readAfterPatch(0, most + 1, true);
    EXPECT_FALSE(over);
    EXPECT_NE(overLog.find("Invalid record."), std::string::npos);
    // Compressed bytes that could give more than 256 MiB still meet that limit.
    std::vector<double> noise(40000);
    uint64_t seed = 1;
    for (double& value : noise) value = double(seed = seed * 6364136223846793005u + 1442695040888963407u);
    EXPECT_TRUE(readAfterPatch(0, 40000, true, noise).first);
    EXPECT_FALSE(readAfterPatch(0, (256u << 20) / 8 + 1, true, noise).first);
}
