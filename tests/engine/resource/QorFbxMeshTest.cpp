#include "engine/resource/QorFbxDocument.h"

#include "tools/FbxBinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace tools;

namespace {

FbxNode text(const char* name, const char* value) {
    return {name, {fbxString(value)}, {}};
}

FbxNode layer(const char* name, const char* mapping, const char* reference, std::vector<FbxNode> arrays,
              int32_t set = 0) {
    std::vector<FbxNode> children = {text("MappingInformationType", mapping),
                                     text("ReferenceInformationType", reference)};
    for (FbxNode& node : arrays) children.push_back(std::move(node));
    return {name, {fbxInt32(set)}, std::move(children)};
}

FbxNode normals(std::vector<double> data) {
    return layer("LayerElementNormal", "ByPolygonVertex", "Direct",
                 {{"Normals", {fbxDoubleArray(data)}, {}}});
}

FbxNode mesh(int64_t id, const std::vector<double>& points, const std::vector<int32_t>& indices,
             std::vector<FbxNode> layers = {}) {
    std::vector<FbxNode> children = {{"Vertices", {fbxDoubleArray(points, true)}, {}},
                                     {"PolygonVertexIndex", {fbxInt32Array(indices)}, {}}};
    for (FbxNode& node : layers) children.push_back(std::move(node));
    return {"Geometry",
            {fbxInt64(id), fbxObjectName("Body", "Geometry"), fbxString("Mesh")},
            std::move(children)};
}

std::string file(std::vector<FbxNode> objects, std::vector<FbxNode> extra = {}) {
    std::vector<FbxNode> nodes = std::move(extra);
    nodes.push_back({"Objects", {}, std::move(objects)});
    return writeFbxBinary(7400, nodes);
}

struct Loaded {
    explicit Loaded(const std::string& bytes) : document(bytes.data(), bytes.size()) {}
    QorFbxModel& geometry() { return *document.mGeometryList.at(0); }
    QorFbxDocument document;
};

std::vector<double> points(int count) {
    std::vector<double> result;
    for (int i = 0; i < count; ++i) result.insert(result.end(), {double(i), double(i * i), double(-i)});
    return result;
}

using Triangles = std::vector<int32_t>;

} // namespace

TEST(QorFbxMesh, PolygonsAreFannedIntoTrianglesInPolygonOrder) {
    struct Case {
        std::vector<int32_t> indices;
        Triangles triangles;
    } cases[] = {
        {{0, 1, 2, -4}, {3, 0, 2, 2, 0, 1}},
        {{0, 1, 2, 3, -5}, {4, 0, 3, 3, 0, 1, 3, 1, 2}},
        {{0, -2}, {}},
        {{0, -2, 0, 1, -3}, {4, 2, 3}},
        // An unclosed tail is no polygon.
        {{0, 1, -3, 0, 1, 2}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        Loaded loaded(file({mesh(1, points(5), c.indices, {normals({})})}));
        ASSERT_EQ(loaded.geometry().mTriangleLists.size(), 1u);
        EXPECT_EQ(loaded.geometry().mTriangleLists[0], c.triangles);
        ASSERT_EQ(loaded.geometry().mMeshParts.size(), 1u);
        EXPECT_EQ(loaded.geometry().mMeshParts[0].mIndices.size(), c.triangles.size());
    }
}

TEST(QorFbxMesh, EqualCornersShareOneVertexAndTheBoxHoldsThem) {
    const std::vector<int32_t> twice = {0, 1, -3, 0, 1, -3};
    Loaded plain(file({mesh(1, points(3), twice, {normals({})})}));
    const QorFbxMeshPart& part = plain.geometry().mMeshParts.at(0);
    EXPECT_EQ(part.mVertices.size(), 3u);
    EXPECT_EQ(part.mIndices, (std::vector<uint32_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(part.mMin[0], 0.0f);
    EXPECT_EQ(part.mMax[0], 2.0f);
    EXPECT_EQ(part.mMin[2], -2.0f);
    EXPECT_EQ(part.mMax[1], 4.0f);

    // The second triangle's corners differ only in their UV.
    const std::vector<double> uv = {0, 0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    Loaded textured(file({mesh(1, points(3), twice,
                               {normals({}), layer("LayerElementUV", "ByPolygonVertex", "Direct",
                                                   {{"UV", {fbxDoubleArray(uv)}, {}}})})}));
    EXPECT_EQ(textured.geometry().mMeshParts.at(0).mVertices.size(), 6u);
}

TEST(QorFbxMesh, ByPolygonMaterialsGroupInAscendingOrder) {
    const std::vector<int32_t> indices = {0, 1, -3, 0, 2, 1, -4, 1, 2, -4};
    const auto materials = [&](const char* mapping, std::vector<int32_t> numbers) {
        return layer("LayerElementMaterial", mapping, "IndexToDirect",
                     {{"Materials", {fbxInt32Array(numbers)}, {}}});
    };
    Loaded loaded(file({mesh(1, points(4), indices, {normals({}), materials("ByPolygon", {5, 2, 5})})}));
    const auto& lists = loaded.geometry().mTriangleLists;
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (Triangles{6, 3, 5, 5, 3, 4}));
    EXPECT_EQ(lists[1], (Triangles{2, 0, 1, 9, 7, 8}));
    EXPECT_EQ(loaded.geometry().mMeshParts.size(), 2u);

    // Polygons past the end of the array are material 0.
    Loaded shortList(file({mesh(1, points(4), indices, {normals({}), materials("ByPolygon", {5})})}));
    ASSERT_EQ(shortList.geometry().mTriangleLists.size(), 2u);
    EXPECT_EQ(shortList.geometry().mTriangleLists[0].size(), 9u);

    Loaded same(file({mesh(1, points(4), indices, {normals({}), materials("AllSame", {3})})}));
    EXPECT_EQ(same.geometry().mTriangleLists.size(), 1u);

    Loaded edge(file({mesh(1, points(4), indices, {normals({}), materials("ByEdge", {3})})}));
    EXPECT_TRUE(edge.geometry().mMeshParts.empty());
    EXPECT_NE(std::string(edge.document.getLog().getText()).find(":Invalid material mapping type.\n"),
              std::string::npos);
}

TEST(QorFbxMesh, BrokenGeometriesLogAndKeepNoParts) {
    struct Case {
        std::vector<FbxNode> children;
        const char* message;
    };
    const FbxNode vertices{"Vertices", {fbxDoubleArray(points(3))}, {}};
    const FbxNode indices{"PolygonVertexIndex", {fbxInt32Array({0, 1, -3})}, {}};
    Case cases[] = {
        {{indices}, ":Failed to get Vertices.\n"},
        {{vertices, {"PolygonVertexIndex", {fbxInt32(0)}, {}}}, ":Failed to get vertex index.\n"},
        {{vertices, indices, {"LayerElementMaterial", {}, {text("MappingInformationType", "AllSame")}}},
         ":Failed to get information tpye.\n"},
        {{vertices, indices, layer("LayerElementMaterial", "AllSame", "Direct", {})},
         ":Failed to get Materils.\n"},
    };
    for (Case& c : cases) {
        const std::string bytes = writeFbxBinary(
            7400,
            {{"Objects",
              {},
              {{"Geometry", {fbxInt64(1), fbxObjectName("G", "Geometry"), fbxString("Mesh")}, c.children},
               mesh(2, points(3), {0, 1, -3}, {normals({})})}}});
        const QorFbxDocument document(bytes.data(), bytes.size());
        const std::string log = document.getLog().getText();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        ASSERT_EQ(document.mGeometryList.size(), 2u);
        EXPECT_TRUE(document.mGeometryList[0]->mMeshParts.empty());
        EXPECT_EQ(document.mGeometryList[1]->mMeshParts.size(), 1u);
    }
}

TEST(QorFbxMesh, AGeometryReadAgainKeepsNothingOfItsFirstReading) {
    const FbxNode broken{"Geometry", {fbxInt64(1), fbxObjectName("G", "Geometry"), fbxString("Mesh")}, {}};
    Loaded loaded(file({mesh(1, points(3), {0, 1, -3}, {normals({})}), broken}));
    ASSERT_EQ(loaded.document.mGeometryList.size(), 2u);
    EXPECT_TRUE(loaded.geometry().mCornerGroups.empty());
    EXPECT_TRUE(loaded.geometry().mMeshParts.empty());
}

TEST(QorFbxMesh, LayersFillCornersByMappingAndReference) {
    // Triangle polygon vertices 0, 1, 2 become corners 2, 0, 1.
    const std::vector<int32_t> triangle = {0, 1, -3};
    const auto uvOf = [](const QorFbxModel& g, size_t corner) {
        const float* uv = g.mCornerGroups.at(0).mVertices.at(corner).mUV[0];
        return std::vector<float>{uv[0], uv[1]};
    };
    // Direct, with the element of polygon vertex 2 beyond the data.
    Loaded direct(file({mesh(1, points(3), triangle,
                             {normals({}), layer("LayerElementUV", "ByPolygonVertex", "Direct",
                                                 {{"UV", {fbxDoubleArray({0.25, 0.25, 0.5, 1.0})}, {}}})})}));
    EXPECT_EQ(uvOf(direct.geometry(), 0), (std::vector<float>{0, 0}));
    EXPECT_EQ(uvOf(direct.geometry(), 1), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(uvOf(direct.geometry(), 2), (std::vector<float>{0.5f, 0.0f}));
    EXPECT_TRUE(direct.geometry().mMeshParts.at(0).mFormat & kFbxFormatUV0);

    // Indexed, with a negative index and an index array one short.
    Loaded indexed(file({mesh(1, points(3), triangle,
                              {normals({}), layer("LayerElementUV", "ByPolygonVertex", "IndexToDirect",
                                                  {{"UV", {fbxDoubleArray({0.25, 0.25, 0.5, 1.0})}, {}},
                                                   {"UVIndex", {fbxInt32Array({1, -1})}, {}}},
                                                  1)})}));
    const QorFbxCornerVertex& corner = indexed.geometry().mCornerGroups.at(0).mVertices.at(1);
    EXPECT_EQ(corner.mUV[1][0], 0.5f);
    EXPECT_EQ(corner.mUV[1][1], 0.0f);
    EXPECT_EQ(indexed.geometry().mCornerGroups[0].mVertices[0].mUV[1][0], 0.0f);
    EXPECT_TRUE(indexed.geometry().mMeshParts.at(0).mFormat & (kFbxFormatUV0 << 1));

    // Per control point; normals default to (0, 0, -1) beyond the data.
    Loaded byPoint(file({mesh(
        1, points(3), triangle,
        {layer("LayerElementNormal", "ByVertice", "Direct", {{"Normals", {fbxDoubleArray({1, 0, 0})}, {}}}),
         layer("LayerElementColor", "ByContorlPoint", "Direct",
               {{"Colors", {fbxDoubleArray({0.1, 0.2, 0.3, 0.4, 1, 1, 1, 1, 0, 0, 0, 1})}, {}}})})}));
    const auto& corners = byPoint.geometry().mCornerGroups.at(0).mVertices;
    EXPECT_EQ(corners[1].mNormal[0], 1.0f);
    EXPECT_EQ(corners[0].mNormal[2], -1.0f);
    EXPECT_EQ(corners[1].mColor[0][1], 0.2f);
    EXPECT_EQ(corners[0].mColor[0][3], 1.0f);
    EXPECT_EQ(byPoint.geometry().mMeshParts.at(0).mFormat,
              kFbxFormatPosition | kFbxFormatNormal | kFbxFormatColor0);
    EXPECT_FALSE(byPoint.document.isFailed());

    // Reference "Index" leaves the corners as they were.
    Loaded unchanged(file({mesh(1, points(3), triangle,
                                {normals({}), layer("LayerElementUV", "ByPolygonVertex", "Index",
                                                    {{"UV", {fbxDoubleArray({1, 1, 1, 1, 1, 1})}, {}}})})}));
    EXPECT_EQ(uvOf(unchanged.geometry(), 1), (std::vector<float>{0, 0}));
    EXPECT_FALSE(unchanged.geometry().mMeshParts.at(0).mFormat & kFbxFormatUV0);
}

TEST(QorFbxMesh, MissingNormalsSkipColoursAndUVsButNotTangents) {
    Loaded loaded(file({mesh(1, points(3), {0, 1, -3},
                             {layer("LayerElementUV", "ByPolygonVertex", "Direct",
                                    {{"UV", {fbxDoubleArray({1, 1, 1, 1, 1, 1})}, {}}}),
                              layer("LayerElementTangent", "ByPolygonVertex", "Direct",
                                    {{"Tangents", {fbxDoubleArray({0, 1, 0, 0, 1, 0, 0, 1, 0})}, {}}})})}));
    EXPECT_NE(std::string(loaded.document.getLog().getText()).find(":Failed to get LayerElementNormal.\n"),
              std::string::npos);
    EXPECT_EQ(loaded.geometry().mMeshParts.at(0).mFormat, kFbxFormatPosition | kFbxFormatTangent);
    EXPECT_EQ(loaded.geometry().mCornerGroups[0].mVertices[0].mTangent[1], 1.0f);

    struct Case {
        FbxNode layer;
        const char* message;
    } cases[] = {
        {layer("LayerElementNormal", "ByEdge", "Direct", {}), ":Unsuported Normals mapping type.\n"},
        {layer("LayerElementNormal", "ByPolygonVertex", "Direct", {}), ":Failed to get Normals.\n"},
        {layer("LayerElementNormal", "ByPolygonVertex", "IndexToDirect",
               {{"Normals", {fbxDoubleArray({})}, {}}}),
         ":Failed to get Normals index.\n"},
        {layer("LayerElementUV", "AllSame", "Direct", {}), ":Unsuported uv mapping type.\n"},
        {layer("LayerElementUV", "ByPolygonVertex", "Direct", {}), ":Failed to get UV.\n"},
        {layer("LayerElementUV", "ByPolygonVertex", "Direct", {{"UV", {fbxInt32(1)}, {}}}),
         ":Failed to get uv.\n"},
        {layer("LayerElementUV", "ByPolygonVertex", "IndexToDirect", {{"UV", {fbxDoubleArray({})}, {}}}),
         ":Failed to get uv index.\n"},
        {layer("LayerElementColor", "ByPolygon", "Direct", {}), ":Unsuported color mapping type.\n"},
        {layer("LayerElementColor", "ByPolygonVertex", "Direct", {}), ":Failed to get Colors.\n"},
        {layer("LayerElementColor", "ByPolygonVertex", "Direct", {{"Colors", {fbxInt32(1)}, {}}}),
         ":Failed to get colors.\n"},
        {layer("LayerElementColor", "ByPolygonVertex", "IndexToDirect",
               {{"Colors", {fbxDoubleArray({})}, {}}}),
         ":Failed to get color index.\n"},
        {layer("LayerElementTangent", "ByPolygonVertex", "Direct", {}), ":Failed to get Tangents.\n"},
    };
    for (Case& c : cases) {
        std::vector<FbxNode> layers = {std::move(c.layer)};
        if (std::string(layers[0].name) != "LayerElementNormal") layers.push_back(normals({}));
        Loaded broken(file({mesh(1, points(3), {0, 1, -3}, std::move(layers))}));
        EXPECT_NE(std::string(broken.document.getLog().getText()).find(c.message), std::string::npos)
            << c.message << broken.document.getLog().getText();
        EXPECT_EQ(broken.geometry().mMeshParts.size(), 1u);
    }
}

TEST(QorFbxMesh, MirroredAxesReverseTheWinding) {
    const FbxNode settings{
        "GlobalSettings",
        {},
        {fbxProperties70({fbxP("FrontAxis", {fbxInt32(2)}), fbxP("FrontAxisSign", {fbxInt32(1)})})}};
    Loaded loaded(file({mesh(1, points(3), {0, 1, -3}, {normals({})})}, {settings}));
    const QorFbxMeshPart& part = loaded.geometry().mMeshParts.at(0);
    EXPECT_EQ(part.mIndices, (std::vector<uint32_t>{0, 2, 1}));
    // Corner 0 is control point 2 at file z = -2.
    EXPECT_EQ(part.mVertices[0].mPosition[2], 2.0f);
}

TEST(QorFbxMesh, OutOfRangeIndicesAndLongPolygonsStayInside) {
    std::vector<int32_t> huge;
    for (int32_t i = 0; i < 299; ++i) huge.push_back(i % 3);
    huge.push_back(-1);
    huge.insert(huge.end(), {7, 1, -100});
    Loaded loaded(file({mesh(1, points(3), huge,
                             {normals({}), layer("LayerElementUV", "ByPolygonVertex", "IndexToDirect",
                                                 {{"UV", {fbxDoubleArray({1, 1})}, {}},
                                                  {"UVIndex", {fbxInt32Array({0, 5, -7})}, {}}})})}));
    const auto& lists = loaded.geometry().mTriangleLists;
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].size(), (253u + 1u) * 3u);
    const QorFbxMeshPart& part = loaded.geometry().mMeshParts.at(0);
    for (const uint32_t index : part.mIndices) EXPECT_LT(index, part.mVertices.size());
}

TEST(QorFbxMesh, SkinWeightsReachTheVerticesAndTheirArrays) {
    const auto object = [](const char* kind, int64_t id, const char* name, const char* className,
                           std::vector<FbxNode> children = {}) {
        return FbxNode{
            kind, {fbxInt64(id), fbxObjectName(name, kind), fbxString(className)}, std::move(children)};
    };
    const auto link = [](int64_t child, int64_t parent) {
        return FbxNode{"C", {fbxString("OO"), fbxInt64(child), fbxInt64(parent)}, {}};
    };
    const std::string bytes = writeFbxBinary(
        7500, {{"Objects",
                {},
                {object("Model", 1, "Root", "Null"), object("Model", 2, "Arm", "LimbNode"),
                 mesh(10, points(3), {0, 1, -3}, {normals({0, 0, 1, 0, 0, 1, 0, 0, 1})}),
                 object("Deformer", 30, "Skin", "Skin"),
                 object("Deformer", 31, "Bone", "Cluster",
                        {{"Indexes", {fbxInt32Array({1})}, {}}, {"Weights", {fbxDoubleArray({0.75})}, {}}})}},
               {"Connections",
                {},
                {link(1, 0), link(2, 1), link(10, 1), link(30, 10), link(31, 30), link(2, 31)}}});
    const QorFbxDocument document(bytes.data(), bytes.size());
    const QorFbxMeshPart& part = document.mGeometryList.at(0)->mMeshParts.at(0);
    EXPECT_EQ(part.mFormat, kFbxFormatPosition | kFbxFormatNormal | kFbxFormatWeights | kFbxFormatBones);
    // Corner 2 is control point 1, weighted to node entry 1 ("Arm").
    EXPECT_EQ(part.mVertices.at(2).mWeights[0], 0.75f);
    EXPECT_EQ(part.mVertices[2].mBones[0], 1);
    EXPECT_EQ(part.mVertices[0].mWeights[0], 0.0f);

    EXPECT_EQ(part.mAttributes[0].size(), 3u * 12u);
    EXPECT_EQ(part.mAttributes[1].size(), 3u * 12u);
    EXPECT_TRUE(part.mAttributes[2].empty());
    EXPECT_EQ(part.mAttributes[19].size(), 3u * 16u);
    ASSERT_EQ(part.mAttributes[20].size(), 3u * 4u);
    EXPECT_EQ(part.mAttributes[20][8], 1);
    float weight = 0.0f;
    std::memcpy(&weight, part.mAttributes[19].data() + 32, 4);
    EXPECT_EQ(weight, 0.75f);
    float x = 0.0f;
    std::memcpy(&x, part.mAttributes[0].data() + 12, 4);
    EXPECT_EQ(x, part.mVertices[1].mPosition[0]);
}

namespace {

std::vector<uint32_t> stripOf(std::vector<uint32_t> indices) {
    QorFbxMeshPart part;
    part.mIndices = std::move(indices);
    part.buildStrip();
    return part.mStrip;
}

// Each triangle of the strip, put back in its source winding, as a rotation-free key.
std::set<std::vector<uint32_t>> stripTriangles(const std::vector<uint32_t>& strip) {
    std::set<std::vector<uint32_t>> result;
    for (size_t i = 2; i < strip.size(); ++i) {
        std::vector<uint32_t> t = {strip[i - 2], strip[i - 1], strip[i]};
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;
        if (i % 2 == 1) std::swap(t[0], t[1]);
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        result.insert(t);
    }
    return result;
}

} // namespace

TEST(QorFbxMesh, StripsKeepEveryTriangleAndItsWinding) {
    EXPECT_TRUE(stripOf({}).empty());
    EXPECT_EQ(stripOf({4, 7, 5}), (std::vector<uint32_t>{4, 7, 5}));
    EXPECT_EQ(stripOf({0, 1, 2, 2, 1, 3}), (std::vector<uint32_t>{0, 1, 2, 3}));

    // A grid of 4 x 3 quads and two triangles apart from it.
    std::vector<uint32_t> indices;
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            const uint32_t v = y * 5 + x;
            indices.insert(indices.end(), {v, v + 5, v + 1, v + 1, v + 5, v + 6});
        }
    }
    indices.insert(indices.end(), {30, 31, 32, 33, 32, 31});
    std::set<std::vector<uint32_t>> expected;
    for (size_t t = 0; t < indices.size(); t += 3) {
        std::vector<uint32_t> key(indices.begin() + t, indices.begin() + t + 3);
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        expected.insert(key);
    }
    const std::vector<uint32_t> strip = stripOf(indices);
    const auto found = stripTriangles(strip);
    for (const auto& t : expected) EXPECT_TRUE(found.contains(t)) << t[0] << " " << t[1] << " " << t[2];
    for (const auto& t : found) EXPECT_TRUE(expected.contains(t)) << t[0] << " " << t[1] << " " << t[2];
}
