#include "tools/ObjSeqFileWriter.h"

#include "tools/LittleEndian.h"

#include <cstring>

namespace tools {

namespace {

uint32_t sizeOf(const std::string& out) {
    return static_cast<uint32_t>(out.size());
}

} // namespace

std::string writeShaderEntries(const std::vector<ObjSeqFileShader>& shaders) {
    std::string out(28 * shaders.size(), '\0');
    for (size_t i = 0; i < shaders.size(); ++i) {
        const ObjSeqFileShader& s = shaders[i];
        const size_t e = 28 * i;
        putU32(out, e, s.id);
        out[e + 4] = char(s.stage);
        out[e + 5] = char(s.elements.size());
        putU16(out, e + 6, 16);
        const size_t elements = out.size();
        putU32(out, e + 8, sizeOf(out));
        out.resize(elements + 16 * s.elements.size(), '\0');
        for (size_t j = 0; j < s.elements.size(); ++j) {
            const ObjSeqFileVertexElement& el = s.elements[j];
            putU32(out, elements + 16 * j, el.format);
            putU32(out, elements + 16 * j + 4, el.usage);
            putU32(out, elements + 16 * j + 8, el.usageIndex);
            putU32(out, elements + 16 * j + 12, sizeOf(out));
            out += el.name;
            out += '\0';
        }
        putU32(out, e + 12, uint32_t(s.description.size()));
        putU32(out, e + 16, sizeOf(out));
        out += s.description;
        putU32(out, e + 20, uint32_t(s.code.size()));
        putU32(out, e + 24, sizeOf(out));
        out += s.code;
    }
    return out;
}

namespace {

// The shader-set table region: entries, then each set's member records.
std::string shaderSetRegion(const std::vector<ObjSeqFileShaderSet>& sets) {
    std::string out(12 * sets.size(), '\0');
    for (size_t i = 0; i < sets.size(); ++i) {
        const ObjSeqFileShaderSet& set = sets[i];
        const size_t e = 12 * i;
        putU32(out, e, set.key);
        out[e + 4] = char(set.members.size());
        putU16(out, e + 6, set.memberSize);
        putU32(out, e + 8, sizeOf(out));
        for (const ObjSeqFileShaderMember& m : set.members) {
            std::string r(set.memberSize, '\0');
            putU32(r, 0, m.passName);
            putU32(r, 4, m.shaders[0]);
            putU32(r, 8, m.shaders[1]);
            putU32(r, 12, m.flags);
            if (set.memberSize >= 28) {
                putU32(r, 16, uint32_t(m.faceCulling));
                putU32(r, 20, uint32_t(m.colorBlend));
                putU32(r, 24, uint32_t(m.alphaBlend));
            }
            if (set.memberSize >= 32) putU32(r, 28, m.shaders[2]);
            if (set.memberSize >= 64) {
                for (int k = 0; k < 6; ++k) putU32(r, 32 + 4 * k, uint32_t(m.stencilOps[k]));
                putU32(r, 56, uint32_t(m.stencilFunc));
                r[60] = char(m.stencilRef);
                r[61] = char(m.stencilMask);
            }
            r.resize(set.memberSize);
            out += r;
        }
    }
    return out;
}

} // namespace

std::string ObjSeqFileWriter::file() const {
    std::string out = sequence.sequenceData();
    const std::string geometry = sequence.geometryData();
    const bool table = sequence.headerSize > 56;

    std::vector<std::pair<size_t, const std::string*>> pixels; // where each offset goes
    if (!table) {
        putU32(out, 4, uint32_t(diffuse.size()));
        putU32(out, 8, format);
        putU32(out, 12, width);
        putU32(out, 16, height);
        putU32(out, 20, sizeOf(out));
        out += diffuse;
        if (sequence.headerSize >= 56) {
            putU32(out, 44, uint32_t(normalMap.size()));
            putU32(out, 52, sizeOf(out));
            out += normalMap;
        }
    } else {
        const uint16_t counts[5] = {uint16_t(textures.size()), uint16_t(renderTargets.size()),
                                    uint16_t(passDescs.size()), uint16_t(shaders.size()),
                                    uint16_t(shaderSets.size())};
        const uint16_t sizes[5] = {24, 16, passDescSize, 28, 12};
        for (int i = 0; i < 5; ++i) {
            putU16(out, 56 + 2 * i, counts[i]);
            putU16(out, 66 + 2 * i, sizes[i]);
        }
        putU32(out, 76, sizeOf(out));
        const size_t textureTable = out.size();
        out.resize(textureTable + 24 * textures.size(), '\0');
        for (size_t i = 0; i < textures.size(); ++i) {
            const ObjSeqFileTexture& t = textures[i];
            const size_t e = textureTable + 24 * i;
            putU32(out, e + 4, uint32_t(t.pixels.size()));
            putU32(out, e + 8, t.slotKey);
            putU32(out, e + 12, t.width);
            putU32(out, e + 16, t.height);
            out[e + 20] = char(t.format);
            pixels.emplace_back(e, &t.pixels);
        }
        putU32(out, 80, sizeOf(out));
        for (const ObjSeqFileRTarget& t : renderTargets) {
            const size_t e = out.size();
            out.resize(e + 16, '\0');
            putU32(out, e, t.key);
            putU32(out, e + 4, t.width);
            putU32(out, e + 8, t.height);
            out[e + 12] = char(t.format);
            out[e + 13] = char(t.depthMode);
        }
        putU32(out, 84, sizeOf(out));
        for (const std::string& desc : passDescs) {
            std::string r = desc;
            r.resize(passDescSize, '\0');
            out += r;
        }
        putU32(out, 88, sizeOf(out));
        out += writeShaderEntries(shaders);
        putU32(out, 92, sizeOf(out));
        out += shaderSetRegion(shaderSets);
        for (auto& [entry, bytes] : pixels) {
            putU32(out, entry, sizeOf(out));
            out += *bytes;
        }
    }
    putU32(out, 24, uint32_t(geometry.size()));
    putU32(out, 28, sizeOf(out));
    out += geometry;
    if (sequence.headerSize >= 108 && sequence.paletteRows != 0) {
        std::string rows = palette;
        rows.resize(size_t(sequence.paletteRows) * 1024, '\0');
        putU32(out, 100, sizeOf(out));
        out += rows;
    }
    return out;
}

} // namespace tools
