// FBX binary files from outside: every record, property and array read stays
// inside the file, and the extraction copes with whatever tree it finds.

#include "engine/resource/QorFbxDocument.h"
#include "fuzz/FuzzDamage.h"
#include "tools/FbxBinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace tools;

namespace {

FbxNode object(const char* kind, int64_t id, const char* name, const char* className,
               std::vector<FbxNode> children = {}) {
    return {kind, {fbxInt64(id), fbxObjectName(name, kind), fbxString(className)}, std::move(children)};
}

FbxNode link(int64_t child, int64_t parent, const char* channel) {
    return {"C", {fbxString("OP"), fbxInt64(child), fbxInt64(parent), fbxString(channel)}, {}};
}

// A mesh layer: mapping and reference texts, its data and an optional index array.
FbxNode layer(const char* name, const char* mapping, const char* reference, const char* dataName,
              FbxProperty data, const char* indexName = nullptr, FbxProperty index = {}) {
    FbxNode node{name,
                 {fbxInt32(0)},
                 {{"MappingInformationType", {fbxString(mapping)}, {}},
                  {"ReferenceInformationType", {fbxString(reference)}, {}},
                  {dataName, {std::move(data)}, {}}}};
    if (indexName) node.children.push_back({indexName, {std::move(index)}, {}});
    return node;
}

// A scene that reaches every extractor and every mesh layer.
std::vector<uint8_t> sample(uint32_t version) {
    const std::string bytes = writeFbxBinary(
        version,
        {{"GlobalSettings",
          {},
          {fbxProperties70({fbxP("UpAxis", {fbxInt32(1)}), fbxP("FrontAxisSign", {fbxInt32(1)}),
                            fbxP("CoordAxis", {fbxInt32(0)})})}},
         {"Objects",
          {},
          {object("Model", 1, "Root", "Null",
                  {fbxProperties70({fbxP("Lcl Rotation", {fbxDouble(30), fbxDouble(0), fbxDouble(10)})})}),
           object("Geometry", 2, "Body", "Mesh",
                  {{"Vertices", {fbxDoubleArray({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 2, 2}, true)}, {}},
                   {"PolygonVertexIndex", {fbxInt32Array({0, 1, 2, -4, 1, 4, -3, 3, -5})}, {}},
                   layer("LayerElementMaterial", "ByPolygon", "IndexToDirect", "Materials",
                         fbxInt32Array({3, 1})),
                   layer("LayerElementNormal", "ByVertice", "Direct", "Normals",
                         fbxDoubleArray({0, 0, 1, 0, 0, 1, 0, 1, 0})),
                   layer("LayerElementTangent", "ByPolygonVertex", "IndexToDirect", "Tangents",
                         fbxDoubleArray({1, 0, 0}), "TangentsIndex", fbxInt32Array({0, 0, 5, -1})),
                   layer("LayerElementColor", "ByPolygonVertex", "Direct", "Colors",
                         fbxDoubleArray({1, 0, 0, 1})),
                   layer("LayerElementUV", "ByPolygonVertex", "IndexToDirect", "UV",
                         fbxDoubleArray({0, 1, 0.5, 0.5}, true), "UVIndex", fbxInt32Array({1, 0, 1, 7}))}),
           object("Deformer", 3, "Skin", "Skin"),
           object("Deformer", 4, "Bone", "Cluster",
                  {{"Indexes", {fbxInt32Array({0, 1})}, {}},
                   {"Weights", {fbxDoubleArray({0.5, 0.5}, true)}, {}},
                   {"Transform", {fbxDoubleArray(std::vector<double>(16, 1.0))}, {}}}),
           object("AnimationStack", 5, "Take", "", {fbxProperties70({fbxP("LocalStop", {fbxInt64(1000)})})}),
           object("AnimationCurveNode", 6, "R", ""),
           object("AnimationCurve", 7, "", "",
                  {{"KeyTime", {fbxInt64Array({0, 769769300, 2 * 769769300LL}, true)}, {}},
                   {"KeyValueFloat", {fbxFloatArray({0, 4, 1})}, {}},
                   {"Pre-Extrapolation",
                    {},
                    {{"Type", {fbxChar('R')}, {}}, {"Repetition", {fbxInt32(2)}, {}}}}})}},
         {"Connections",
          {},
          {link(1, 0, ""), link(2, 1, ""), link(3, 2, ""), link(4, 3, ""), link(1, 4, ""),
           link(6, 1, "Lcl Rotation"), link(7, 6, "d|X")}}});
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void exercise(const std::vector<uint8_t>& bytes) {
    const QorFbxDocument document(bytes.data(), bytes.size());
    document.getLog().getByteLength();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 16) return 0;
    static const std::vector<uint8_t> narrow = sample(7400);
    static const std::vector<uint8_t> wide = sample(7500);
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(size % 2 ? narrow : wide, data, size));
    return 0;
}
