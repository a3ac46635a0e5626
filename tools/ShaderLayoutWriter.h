#pragma once
// Writes uniform layout blocks of separate shaders: the header, the entry
// table (a search tree over the name hashes rooted at entry 0), the
// descriptors in the order given and the sampler array, whose index is the
// texture slot each sampler binds.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct ShaderLayoutUniform {
    const char* name = "";
    uint32_t offset = 0;
    // 0, 1, 2: transposed 4x4, 3x3, 2x2 matrix parts; anything else bytes as they are.
    uint32_t kind = 3;
    uint32_t elementSize = 16;
    uint32_t stride = 16;
    uint32_t count = 1;
};

struct ShaderLayoutSampler {
    // The render target read through the texture names "TARGET" and "DEPTH".
    uint32_t resource = 0;
    const char* texture = "diffuse";
    // -1 and 0xFFFFFF leave the texture slot's own settings in force.
    int32_t minFilter = -1;
    int32_t magFilter = -1;
    uint32_t addressU = 0xFFFFFF;
    uint32_t addressV = 0xFFFFFF;
};

std::string writeShaderLayout(uint32_t stagingSize, const std::vector<ShaderLayoutUniform>& uniforms,
                              const std::vector<ShaderLayoutSampler>& samplers = {});

} // namespace tools
