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

} // namespace tools
