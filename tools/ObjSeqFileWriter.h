#pragma once
// Writes object-sequence files (".osb"): the sequence block of an
// ObjSeqWriter as the header copy, then the tables of textures, render
// targets, pass descriptions, shaders and shader sets, the pixels, the
// geometry block and the palette rows. A sequence header of 56 bytes or less
// gives the single-texture layout (diffuse and normal-map pixels only).

#include "tools/ObjSeqWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ObjSeqFileTexture {
    uint32_t slotKey = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t format = 0;
    std::string pixels;
};

struct ObjSeqFileRTarget {
    uint32_t key = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t format = 0;
    // 1: no depth-stencil surface.
    uint8_t depthMode = 0;
};

struct ObjSeqFileVertexElement {
    uint32_t format = 0;
    uint32_t usage = 0;
    uint32_t usageIndex = 0;
    std::string name;
};

struct ObjSeqFileShader {
    uint32_t id = 0;
    // 0 vertex (with elements), 1 pixel.
    uint8_t stage = 0;
    std::vector<ObjSeqFileVertexElement> elements;
    std::string description;
    std::string code;
};

// One shader-set record; the fields after the flags are written as far as
// the record size holds their group.
struct ObjSeqFileShaderMember {
    uint32_t passName = 0;
    // Vertex, pixel and compute shader ids.
    uint32_t shaders[3] = {};
    uint32_t flags = 0;
    int32_t faceCulling = 2;
    int32_t colorBlend = 0;
    int32_t alphaBlend = 0;
    int32_t stencilOps[6] = {};
    int32_t stencilFunc = 7;
    uint8_t stencilRef = 0;
    uint8_t stencilMask = 0xFF;
};

struct ObjSeqFileShaderSet {
    uint32_t key = 0;
    // 16, 28, 32 or 64.
    uint16_t memberSize = 64;
    std::vector<ObjSeqFileShaderMember> members;
};

// The shader table: one 28-byte entry a shader, then each shader's vertex
// elements, element names, description and code; offsets count from the
// table's start.
std::string writeShaderEntries(const std::vector<ObjSeqFileShader>& shaders);

class ObjSeqFileWriter {
public:
    ObjSeqWriter sequence;

    // Single-texture layout.
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string diffuse;
    // Written with a header of 56 bytes.
    std::string normalMap;

    // Table layout.
    std::vector<ObjSeqFileTexture> textures;
    std::vector<ObjSeqFileRTarget> renderTargets;
    // Each description's leading bytes, padded or cut to passDescSize.
    std::vector<std::string> passDescs;
    uint16_t passDescSize = 304;
    std::vector<ObjSeqFileShader> shaders;
    std::vector<ObjSeqFileShaderSet> shaderSets;
    // sequence.paletteRows rows of 1024 bytes; padded with zeros.
    std::string palette;

    std::string file() const;
};

} // namespace tools
