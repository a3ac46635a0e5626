#include "tools/ModelFileWriter.h"

#include "tools/LittleEndian.h"

namespace tools {

namespace {

void align4(std::string& out) {
    out.resize((out.size() + 3) & ~size_t(3), '\0');
}

void writeAt(std::string& out, size_t base, const SectionTable& table) {
    const size_t elementsAt = base + 12 + table.extra.size();
    putU32(out, base, uint32_t(elementsAt - base));
    putU32(out, base + 4, table.stride);
    putU32(out, base + 8, uint32_t(table.elements.size()));
    out.replace(base + 12, table.extra.size(), table.extra);
    out.resize(elementsAt + size_t(table.stride) * table.elements.size(), '\0');
    for (size_t i = 0; i < table.elements.size(); ++i) {
        std::string bytes = table.elements[i].bytes;
        bytes.resize(table.stride, '\0');
        out.replace(elementsAt + i * table.stride, table.stride, bytes);
    }
    for (size_t i = 0; i < table.elements.size(); ++i) {
        const SectionTable::Element& e = table.elements[i];
        const size_t at = elementsAt + i * table.stride;
        if (e.section) {
            align4(out);
            const size_t child = out.size();
            out.resize(child + 12, '\0');
            writeAt(out, child, *e.section);
            putU32(out, at, uint32_t(child - base));
        } else if (e.block) {
            align4(out);
            putU32(out, at, uint32_t(out.size() - base));
            putU32(out, at + 4, uint32_t(e.block->size()));
            out += *e.block;
        }
    }
}

} // namespace

std::string writeSectionTable(const SectionTable& table) {
    std::string out(12, '\0');
    writeAt(out, 0, table);
    return out;
}

std::string meshRecord(const ModelMesh& mesh) {
    std::string r(80, '\0');
    putU32(r, 12, mesh.id);
    for (int a = 0; a < 3; ++a) {
        putF32(r, 16 + 4 * a, mesh.boxMin[a]);
        putF32(r, 28 + 4 * a, mesh.boxMax[a]);
    }
    for (size_t e = 0; e < mesh.kinds.size() && e < 16; ++e) {
        r[40 + e] = char(mesh.kinds[e]);
        r[56 + e] = char(e < mesh.usageIndices.size() ? mesh.usageIndices[e] : 0);
    }
    r[72] = char(mesh.kinds.size());
    putU32(r, 76, mesh.flags);
    return r;
}

SectionTable modelGeometryTable(uint32_t headerWord, const std::vector<ModelMesh>& meshes) {
    auto meshTable = std::make_shared<SectionTable>();
    meshTable->stride = 80;
    for (const ModelMesh& mesh : meshes) {
        auto buffers = std::make_shared<SectionTable>();
        buffers->stride = 8;
        buffers->elements.push_back({{}, nullptr, std::make_shared<std::string>(mesh.indexData)});
        buffers->elements.push_back({{}, nullptr, std::make_shared<std::string>(mesh.vertexData)});
        meshTable->elements.push_back({meshRecord(mesh), buffers, nullptr});
    }
    SectionTable root;
    appendU32(root.extra, headerWord);
    root.elements.push_back({{}, meshTable, nullptr});
    return root;
}

std::string writeModelGeometry(uint32_t headerWord, const std::vector<ModelMesh>& meshes) {
    return writeSectionTable(modelGeometryTable(headerWord, meshes));
}

std::string writeModelInfo(const SectionTable& info) {
    SectionTable root;
    root.elements.push_back({{}, std::make_shared<SectionTable>(info), nullptr});
    return writeSectionTable(root);
}

std::string writeMaterial(const std::vector<MaterialUniform>& uniforms, const SectionTable& section1,
                          const SectionTable& section2) {
    auto table = std::make_shared<SectionTable>();
    table->stride = 28;
    for (const MaterialUniform& u : uniforms) {
        std::string e(28, '\0');
        putU32(e, 8, u.nameHash);
        for (int w = 0; w < 4; ++w) putF32(e, 12 + 4 * w, u.value[w]);
        table->elements.push_back({e, nullptr, nullptr});
    }
    SectionTable root;
    root.elements.push_back({{}, table, nullptr});
    root.elements.push_back({{}, std::make_shared<SectionTable>(section1), nullptr});
    root.elements.push_back({{}, std::make_shared<SectionTable>(section2), nullptr});
    return writeSectionTable(root);
}

std::string writeSkeleton(const std::vector<SkeletonBone>& bones) {
    auto table = std::make_shared<SectionTable>();
    table->stride = 16;
    for (const SkeletonBone& bone : bones) {
        std::string e(16, '\0');
        putU32(e, 8, bone.nameHash);
        putU32(e, 12, uint32_t(bone.parent));
        table->elements.push_back({e, nullptr, nullptr});
    }
    SectionTable root;
    root.elements.push_back({{}, table, nullptr});
    return writeSectionTable(root);
}

std::string writeMotion(const std::vector<MotionTrack>& tracks, bool loop) {
    auto trackTable = std::make_shared<SectionTable>();
    trackTable->stride = 12;
    for (const MotionTrack& track : tracks) {
        auto curves = std::make_shared<SectionTable>();
        curves->stride = 32;
        for (const MotionCurve& curve : track.curves) {
            auto keys = std::make_shared<std::string>();
            for (const MotionKey& key : curve.keys) {
                std::string k(20, '\0');
                putF32(k, 0, key.time);
                putU32(k, 4, key.interpolation);
                putF32(k, 8, key.value);
                putF32(k, 12, key.inTangent);
                putF32(k, 16, key.outTangent);
                *keys += k;
            }
            std::string e(32, '\0');
            putU32(e, 8, uint32_t(curve.keys.size()));
            putU32(e, 12, curve.channel);
            putU32(e, 16, curve.preMode);
            putU32(e, 20, uint32_t(curve.preRepeat));
            putU32(e, 24, curve.postMode);
            putU32(e, 28, uint32_t(curve.postRepeat));
            // The block's size goes into word 1; the key count follows it.
            curves->elements.push_back({e, nullptr, keys});
        }
        std::string e(12, '\0');
        putU32(e, 8, track.nameHash);
        trackTable->elements.push_back({e, curves, nullptr});
    }
    SectionTable root;
    // Bytes 12 to 27: the loop flag at 24.
    root.extra.assign(16, '\0');
    putU32(root.extra, 12, loop ? 1u : 0u);
    root.elements.push_back({{}, trackTable, nullptr});
    return writeSectionTable(root);
}

} // namespace tools
