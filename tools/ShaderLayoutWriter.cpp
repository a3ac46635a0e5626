#include "tools/ShaderLayoutWriter.h"

#include "engine/core/QorNameHash.h"
#include "tools/LittleEndian.h"

namespace tools {

namespace {

constexpr uint32_t kLayoutHeaderSize = 36, kLayoutEntrySize = 16, kRecordSize = 24, kNone = 0xFFFFFFFFu;

uint32_t wordAt(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string writeShaderLayout(uint32_t stagingSize, const std::vector<ShaderLayoutUniform>& uniforms,
                              const std::vector<ShaderLayoutSampler>& samplers) {
    const uint32_t count = uint32_t(uniforms.size());
    const uint32_t entries = kLayoutHeaderSize, descriptors = entries + kLayoutEntrySize * count;
    const uint32_t samplerArray = descriptors + kRecordSize * count;
    std::string out(samplerArray + kRecordSize * samplers.size(), '\0');
    putU32(out, 12, stagingSize);
    putU32(out, 16, count);
    putU32(out, 20, entries);
    putU32(out, 24, descriptors);
    putU32(out, 28, uint32_t(samplers.size()));
    putU32(out, 32, samplerArray);
    for (uint32_t i = 0; i < count; ++i) {
        const ShaderLayoutUniform& u = uniforms[i];
        const uint32_t hash = calcNameHash(u.name), entry = entries + kLayoutEntrySize * i,
                       descriptor = descriptors + kRecordSize * i;
        putU32(out, entry, hash);
        putU32(out, entry + 4, kNone);
        putU32(out, entry + 8, kNone);
        putU32(out, entry + 12, descriptor);
        const uint32_t fields[] = {hash, u.offset, u.kind, u.elementSize, u.stride, u.count};
        for (uint32_t f = 0; f < 6; ++f) putU32(out, descriptor + 4 * f, fields[f]);
        // Hangs the entry below the tree built so far.
        for (uint32_t node = 0; i != 0;) {
            const size_t link = entries + kLayoutEntrySize * node +
                                (hash < wordAt(out, entries + kLayoutEntrySize * node) ? 4 : 8);
            const uint32_t next = wordAt(out, link);
            if (next == kNone) {
                putU32(out, link, i);
                break;
            }
            node = next;
        }
    }
    for (size_t i = 0; i < samplers.size(); ++i) {
        const ShaderLayoutSampler& s = samplers[i];
        const uint32_t fields[] = {
            s.resource, calcNameHash(s.texture), uint32_t(s.minFilter), uint32_t(s.magFilter), s.addressU,
            s.addressV};
        for (uint32_t f = 0; f < 6; ++f) putU32(out, samplerArray + kRecordSize * i + 4 * f, fields[f]);
    }
    return out;
}

} // namespace tools
