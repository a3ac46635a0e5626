// The script model reader: its members and methods as scripts call them,
// index checks, and documents shared between copies.

#include "engine/script/bindings/QorOVKFbxLoader.h"
#include "engine/script/bindings/QorOVKString.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"
#include "tools/FbxBinaryWriter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tools;

namespace {

class OVKFbxLoader : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    const QorOVKTypeInfo& type = QorOVKFbxLoader::getOVKStaticTypeInfo();

    std::string scratch(const char* name, const std::string& bytes) {
        const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/OVKFbxLoader";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    bool load(QorOVKFbxLoader& loader, std::string path) {
        int32_t location = loader.LOCATION_ABSOLUTE;
        uint8_t result = 0xCC;
        callBound(type, &loader, "loadFbx", &result, {{"sint32", &location}, {"sint8", path.data()}});
        EXPECT_TRUE(result == 0 || result == 1);
        return result == 1;
    }

    uint32_t count(QorOVKFbxLoader& loader, const char* name, std::initializer_list<uint32_t> ids) {
        uint32_t values[3] = {};
        std::vector<BoundArg> args;
        size_t i = 0;
        for (const uint32_t id : ids) values[i] = id, args.push_back({"uint32", &values[i++]});
        uint32_t result = 0xCCCCCCCC;
        switch (args.size()) {
        case 0:
            callBound(type, &loader, name, &result);
            break;
        case 1:
            callBound(type, &loader, name, &result, {args[0]});
            break;
        case 2:
            callBound(type, &loader, name, &result, {args[0], args[1]});
            break;
        default:
            callBound(type, &loader, name, &result, {args[0], args[1], args[2]});
            break;
        }
        return result;
    }

    // getMinCoord, getMaxCoord (two ids) or getVertexPosition, getVertexNormal (three).
    bool coords(QorOVKFbxLoader& loader, const char* name, std::vector<uint32_t> ids, float (&xyz)[3]) {
        uint8_t result = 0xCC;
        if (ids.size() == 2) {
            callBound(type, &loader, name, &result,
                      {{"uint32", &ids[0]},
                       {"uint32", &ids[1]},
                       {"float32", &xyz[0]},
                       {"float32", &xyz[1]},
                       {"float32", &xyz[2]}});
        } else {
            callBound(type, &loader, name, &result,
                      {{"uint32", &ids[0]},
                       {"uint32", &ids[1]},
                       {"uint32", &ids[2]},
                       {"float32", &xyz[0]},
                       {"float32", &xyz[1]},
                       {"float32", &xyz[2]}});
        }
        return result == 1;
    }

    bool log(QorOVKFbxLoader& loader, QorOVKString& text) {
        uint8_t result = 0xCC;
        callBound(type, &loader, "getLog", &result, {{"QorOVKString", &text}});
        return result == 1;
    }
};

FbxNode text(const char* name, const char* value) {
    return {name, {fbxString(value)}, {}};
}

// Two geometries: a quad and a triangle in materials 4 and 1, and a quad alone.
std::string model() {
    const auto mesh = [](int64_t id, std::vector<int32_t> indices, std::vector<FbxNode> layers) {
        std::vector<FbxNode> children = {
            {"Vertices", {fbxDoubleArray({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 2})}, {}},
            {"PolygonVertexIndex", {fbxInt32Array(indices)}, {}},
            {"LayerElementNormal",
             {fbxInt32(0)},
             {text("MappingInformationType", "ByVertice"),
              text("ReferenceInformationType", "Direct"),
              {"Normals", {fbxDoubleArray({0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0})}, {}}}}};
        for (FbxNode& layer : layers) children.push_back(std::move(layer));
        return FbxNode{
            "Geometry", {fbxInt64(id), fbxObjectName("G", "Geometry"), fbxString("Mesh")}, children};
    };
    const FbxNode materials{"LayerElementMaterial",
                            {fbxInt32(0)},
                            {text("MappingInformationType", "ByPolygon"),
                             text("ReferenceInformationType", "IndexToDirect"),
                             {"Materials", {fbxInt32Array({4, 1})}, {}}}};
    return writeFbxBinary(
        7400, {{"Objects", {}, {mesh(1, {0, 1, 2, -4, 0, 2, -4}, {materials}), mesh(2, {0, 1, 2, -4}, {})}}});
}

} // namespace

TEST_F(OVKFbxLoader, DeclaresItsMembersAndMethods) {
    const QorOVKFbxLoader loader;
    expectLocationMembers(
        type, &loader,
        {{"LOCATION_ABSOLUTE", offsetof(QorOVKFbxLoader, LOCATION_ABSOLUTE), 0},
         {"LOCATION_DOCUMENT", offsetof(QorOVKFbxLoader, LOCATION_DOCUMENT), 1},
         {"LOCATION_RESOURCE", offsetof(QorOVKFbxLoader, LOCATION_RESOURCE), 2},
         {"LOCATION_RESOURCE_COMMON", offsetof(QorOVKFbxLoader, LOCATION_RESOURCE_COMMON), 3}});
    const std::vector<const char*> two = {"uint32", "uint32"};
    const std::vector<const char*> coord = {"uint32", "uint32", "float32", "float32", "float32"};
    const std::vector<const char*> vertex = {"uint32", "uint32", "uint32", "float32", "float32", "float32"};
    expectBoundFunctions(type, {{"loadFbx", {"sint32", "sint8"}, "bool", false},
                                {"getLog", {"QorOVKString"}, "bool", false},
                                {"getNumGeomtry", {}, "uint32", false},
                                {"getNumIndexedMesh", {"uint32"}, "uint32", false},
                                {"getMinCoord", coord, "bool", false},
                                {"getMaxCoord", coord, "bool", false},
                                {"getNumVertices", two, "uint32", false},
                                {"getNumIndex", two, "uint32", false},
                                {"getVertexPosition", vertex, "bool", false},
                                {"getVertexNormal", vertex, "bool", false},
                                {"getVertexIndex", {"uint32", "uint32", "uint32"}, "uint32", false}});
}

TEST_F(OVKFbxLoader, WithoutADocumentEveryAnswerFails) {
    QorOVKFbxLoader loader;
    EXPECT_EQ(count(loader, "getNumGeomtry", {}), 0u);
    QorOVKString text;
    text.set("kept");
    EXPECT_FALSE(log(loader, text));
    EXPECT_TRUE(text == "kept");
    float xyz[3] = {7, 8, 9};
    EXPECT_FALSE(coords(loader, "getMinCoord", {0, 0}, xyz));
    EXPECT_EQ(xyz[0], 7.0f);
    EXPECT_EQ(xyz[2], 9.0f);
    EXPECT_EQ(count(loader, "getVertexIndex", {0, 0, 0}), 0u);

    const std::string missing = std::string(OZ_BINARY_DIR) + "/scratch/OVKFbxLoader/missing.fbx";
    EXPECT_FALSE(load(loader, missing));
    EXPECT_TRUE(log(loader, text));
    EXPECT_TRUE(text == "");
    EXPECT_EQ(count(loader, "getNumGeomtry", {}), 0u);

    EXPECT_FALSE(load(loader, scratch("short.fbx", std::string(22, 'K'))));
    EXPECT_TRUE(log(loader, text));
    EXPECT_TRUE(text == "Invalid file.\n");
}

TEST_F(OVKFbxLoader, AnswersFromTheLoadedMeshesWithinTheirBounds) {
    QorOVKFbxLoader loader;
    const std::string path = scratch("model.fbx", model());
    ASSERT_TRUE(load(loader, path));
    ASSERT_EQ(count(loader, "getNumGeomtry", {}), 2u);
    EXPECT_EQ(count(loader, "getNumIndexedMesh", {0}), 2u);
    EXPECT_EQ(count(loader, "getNumIndexedMesh", {1}), 1u);
    EXPECT_EQ(count(loader, "getNumIndexedMesh", {2}), 0u);
    // Material 1 (the triangle) comes first.
    EXPECT_EQ(count(loader, "getNumIndex", {0, 0}), 3u);
    EXPECT_EQ(count(loader, "getNumIndex", {0, 1}), 6u);

    for (uint32_t g = 0; g < 2; ++g) {
        for (uint32_t m = 0; m < count(loader, "getNumIndexedMesh", {g}); ++m) {
            const uint32_t vertices = count(loader, "getNumVertices", {g, m});
            const uint32_t indices = count(loader, "getNumIndex", {g, m});
            EXPECT_EQ(indices % 3, 0u);
            for (uint32_t i = 0; i < indices; ++i)
                EXPECT_LT(count(loader, "getVertexIndex", {g, m, i}), vertices);
            float low[3];
            float high[3];
            ASSERT_TRUE(coords(loader, "getMinCoord", {g, m}, low));
            ASSERT_TRUE(coords(loader, "getMaxCoord", {g, m}, high));
            for (int k = 0; k < 3; ++k) EXPECT_LE(low[k], high[k]);

            float xyz[3] = {5, 5, 5};
            EXPECT_FALSE(coords(loader, "getVertexPosition", {g, m, vertices}, xyz));
            EXPECT_FALSE(coords(loader, "getVertexNormal", {g, m, vertices}, xyz));
            EXPECT_EQ(xyz[1], 5.0f);
            EXPECT_EQ(count(loader, "getVertexIndex", {g, m, indices}), 0u);
        }
    }
    // The quad of geometry 1: corners 3, 0, 2, 2, 0, 1; vertex 0 is control point 3.
    float xyz[3] = {};
    ASSERT_TRUE(coords(loader, "getVertexPosition", {1, 0, 0}, xyz));
    EXPECT_EQ(xyz[2], 2.0f);
    ASSERT_TRUE(coords(loader, "getVertexNormal", {1, 0, 0}, xyz));
    EXPECT_EQ(xyz[0], 1.0f);
    float box[3];
    ASSERT_TRUE(coords(loader, "getMaxCoord", {1, 0}, box));
    EXPECT_EQ(box[0], 1.0f);
    EXPECT_EQ(box[1], 1.0f);
    EXPECT_EQ(box[2], 2.0f);

    EXPECT_FALSE(load(loader, path + ".missing"));
    EXPECT_EQ(count(loader, "getNumGeomtry", {}), 0u);
}

TEST_F(OVKFbxLoader, CopiesKeepTheirDocumentWhenTheSourceLoadsAgain) {
    QorOVKFbxLoader first;
    ASSERT_TRUE(load(first, scratch("shared.fbx", model())));
    QorOVKFbxLoader second;
    type.copyValue(&second, &first);
    EXPECT_EQ(second.mDocument, first.mDocument);
    EXPECT_FALSE(load(first, scratch("short2.fbx", "tiny")));
    EXPECT_EQ(count(first, "getNumGeomtry", {}), 0u);
    EXPECT_EQ(count(second, "getNumGeomtry", {}), 2u);
    EXPECT_EQ(second.mDocument.use_count(), 1);
}
