#pragma once
// Writes section tables, the layout of model geometry ("mdlg"), model
// information ("mdli") and material ("mat") files, and small builders of
// those three.
//
// A table is written as its 12-byte header (element offset, stride, count),
// its extra bytes, its elements, then what its elements lead to: a nested
// table or a data block, each 4-byte aligned, with its offset from the table
// written into the element's first word (and a block's size into its second).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tools {

struct SectionTable {
    struct Element {
        // Padded with zeros (or cut) to the table's stride.
        std::string bytes;
        std::shared_ptr<SectionTable> section;
        // A data block: offset into word 0, size into word 1.
        std::shared_ptr<std::string> block;
    };
    uint32_t stride = 4;
    // Between the header and the elements.
    std::string extra;
    std::vector<Element> elements;
};

// The whole file is one table at byte 0.
std::string writeSectionTable(const SectionTable& table);

struct ModelMesh {
    uint32_t id = 0;
    std::array<float, 3> boxMin{};
    std::array<float, 3> boxMax{};
    // Element kinds (0 position ... 6 tangent) and their usage indices.
    std::vector<uint8_t> kinds;
    std::vector<uint8_t> usageIndices;
    uint32_t flags = 0;
    std::string indexData;
    std::string vertexData;
};

// The 80-byte mesh record without its buffer-table offset.
std::string meshRecord(const ModelMesh& mesh);
SectionTable modelGeometryTable(uint32_t headerWord, const std::vector<ModelMesh>& meshes);
std::string writeModelGeometry(uint32_t headerWord, const std::vector<ModelMesh>& meshes);

// A root whose element 0 leads to the information table.
std::string writeModelInfo(const SectionTable& info);

struct MaterialUniform {
    uint32_t nameHash = 0;
    std::array<float, 4> value{};
};
// Root elements 0 (the uniform table), 1 and 2.
std::string writeMaterial(const std::vector<MaterialUniform>& uniforms, const SectionTable& section1 = {},
                          const SectionTable& section2 = {});

struct SkeletonBone {
    uint32_t nameHash = 0;
    // Negative: the skeleton itself.
    int32_t parent = -1;
};
// Root element 0 leads to the bone table (16-byte records).
std::string writeSkeleton(const std::vector<SkeletonBone>& bones);

struct MotionKey {
    float time = 0;
    // 0 constant, 1 linear, 2 Hermite, to the next key.
    uint32_t interpolation = 1;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};
struct MotionCurve {
    uint32_t channel = 0;
    uint32_t preMode = 0;
    int32_t preRepeat = 0;
    uint32_t postMode = 0;
    int32_t postRepeat = 0;
    std::vector<MotionKey> keys;
};
struct MotionTrack {
    uint32_t nameHash = 0;
    std::vector<MotionCurve> curves;
};
// The loop flag is bit 0 of the word at byte 24; root element 0 leads to the
// track table (12-byte tracks, 32-byte curves, 20-byte keys).
std::string writeMotion(const std::vector<MotionTrack>& tracks, bool loop = false);

} // namespace tools
