#include "engine/objseq/QorResUpdaterLoadOSB.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqData.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorResKindHandler.h"

#include <cstdio>

namespace {

using G = QorSGraEng;

// Header words.
constexpr uint32_t kSingleTextureMax = 56;
constexpr uint32_t kPaletteHeader = 108;
constexpr uint32_t kTextureEntry = 21;
constexpr uint32_t kRTargetEntry = 14;
constexpr uint32_t kShaderEntry = 28;
constexpr uint32_t kVertexElement = 16;
constexpr uint32_t kShaderSetEntry = 12;
constexpr uint32_t kPaletteRowBytes = 256 * 4;

uint32_t u32(const uint8_t* data, uint64_t at) {
    return loadLE32(data + at);
}
uint16_t u16(const uint8_t* data, uint64_t at) {
    return loadLE16(data + at);
}

// The bytes a shader-set member record of the size is read up to.
uint32_t memberReadLength(uint32_t recordSize) {
    return recordSize >= 64 ? 62 : recordSize >= 32 ? 32 : recordSize >= 28 ? 28 : 16;
}

// An upload's range: an offset outside the file starts at 0, and a size of 0
// stands for the file's length, read from the offset to the file's end.
struct Range {
    uint32_t offset;
    uint32_t length;
};
Range uploadRange(uint32_t offset, uint32_t length, uint32_t size) {
    if (offset >= size) offset = 0;
    return {offset, length == 0 ? size - offset : length};
}

// The header words of the two layouts.
struct Header {
    uint32_t size;       // H
    uint32_t copyLength; // L
    bool table;
    uint16_t counts[5];  // textures, targets, pass descriptions, shaders, shader sets
    uint16_t entries[5]; // their entry sizes
    uint32_t offsets[5]; // their table offsets
    uint16_t paletteRows;
    uint32_t paletteOffset;
};

enum { kTextures, kTargets, kPassDescs, kShaders, kShaderSets };

const char* readHeader(const uint8_t* d, uint32_t size, Header& h) {
    if (size < 32) return "shorter than its header";
    h = {};
    h.size = u32(d, 0);
    h.table = h.size > kSingleTextureMax;
    const uint32_t needed = h.table ? (h.size >= kPaletteHeader ? 104 : 96) : h.size >= 56 ? 56 : 32;
    if (size < needed) return "shorter than its header";
    h.copyLength = u32(d, h.table ? 76 : 20);
    if (!h.table) return nullptr;
    for (int i = 0; i < 5; ++i) {
        h.counts[i] = u16(d, 56 + 2 * i);
        h.entries[i] = u16(d, 66 + 2 * i);
        h.offsets[i] = u32(d, 76 + 4 * i);
    }
    if (h.size >= kPaletteHeader) {
        h.paletteRows = u16(d, 96);
        h.paletteOffset = u32(d, 100);
    }
    return nullptr;
}

bool hasPass(const Header& h) {
    return h.counts[kShaders] && h.counts[kShaderSets] && h.counts[kPassDescs];
}

uint64_t entryAt(const Header& h, int table, uint32_t i) {
    return uint64_t(h.offsets[table]) + uint64_t(i) * h.entries[table];
}

const char* checkTables(const uint8_t* d, uint32_t size, const Header& h) {
    for (uint32_t i = 0; i < h.counts[kTextures]; ++i) {
        const uint64_t e = entryAt(h, kTextures, i);
        if (!isInside(e, kTextureEntry, size)) return "texture table past the end";
        const Range r = uploadRange(u32(d, e), u32(d, e + 4), size);
        if (!isInside(r.offset, r.length, size)) return "texture pixels past the end";
    }
    for (uint32_t i = 0; i < h.counts[kTargets]; ++i)
        if (!isInside(entryAt(h, kTargets, i), kRTargetEntry, size))
            return "render-target table past the end";
    if (hasPass(h)) {
        const uint64_t shaders = h.offsets[kShaders];
        for (uint32_t i = 0; i < h.counts[kShaders]; ++i) {
            const uint64_t e = entryAt(h, kShaders, i);
            if (!isInside(e, kShaderEntry, size)) return "shader table past the end";
            if (!isInside(shaders + u32(d, e + 16), u32(d, e + 12), size))
                return "shader description past the end";
            if (!isInside(shaders + u32(d, e + 24), u32(d, e + 20), size)) return "shader code past the end";
            if (d[e + 4] != 0) continue;
            const uint64_t elements = shaders + u32(d, e + 8);
            const uint16_t stride = u16(d, e + 6);
            for (uint32_t j = 0; j < d[e + 5]; ++j) {
                const uint64_t at = elements + uint64_t(j) * stride;
                if (!isInside(at, kVertexElement, size)) return "vertex elements past the end";
                if (!textInside(d, size, shaders + u32(d, at + 12)))
                    return "vertex element name past the end";
            }
        }
        for (uint32_t i = 0; i < h.counts[kShaderSets]; ++i) {
            const uint64_t e = entryAt(h, kShaderSets, i);
            if (!isInside(e, kShaderSetEntry, size)) return "shader-set table past the end";
            const uint32_t count = d[e + 4];
            const uint16_t recordSize = u16(d, e + 6);
            if (count == 0) continue;
            const uint64_t last =
                h.offsets[kShaderSets] + uint64_t(u32(d, e + 8)) + uint64_t(count - 1) * recordSize;
            if (!isInside(last, memberReadLength(recordSize), size)) return "shader-set members past the end";
        }
        const uint32_t descs = h.counts[kPassDescs];
        const uint32_t stride = h.entries[kPassDescs];
        const uint32_t length =
            stride < QorSceneGraph::QorPassDesc::kSize ? stride : QorSceneGraph::QorPassDesc::kSize;
        if (!isInside(entryAt(h, kPassDescs, descs - 1), length, size))
            return "pass descriptions past the end";
    }
    if (h.paletteRows != 0) {
        const Range r = uploadRange(h.paletteOffset, uint32_t(h.paletteRows) * kPaletteRowBytes, size);
        if (!isInside(r.offset, r.length, size)) return "palette past the end";
    }
    return nullptr;
}

const char* checkSingleTexture(const uint8_t* d, uint32_t size, const Header& h) {
    if (u32(d, 12) == 0 || u32(d, 16) == 0) return nullptr;
    if (const uint32_t diffuse = u32(d, 4)) {
        const Range r = uploadRange(u32(d, 20), diffuse, size);
        if (!isInside(r.offset, r.length, size)) return "diffuse pixels past the end";
    }
    if (h.size >= 56) {
        const Range r = uploadRange(u32(d, 52), u32(d, 44), size);
        if (!isInside(r.offset, r.length, size)) return "normal-map pixels past the end";
    }
    return nullptr;
}

uint32_t paletteKey() {
    static const uint32_t key = calcNameHash("PALETTE");
    return key;
}

} // namespace

QorResUpdaterLoadOSB::QorResUpdaterLoadOSB(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadOSB::QorResUpdaterLoadOSB(const char* path, bool async) : QorTResUpdaterLoad(path) {
    readAndStart(LOCATION_RESOURCE, 3, kObjSeqTag, async);
}

QorResUpdaterLoadOSB::~QorResUpdaterLoadOSB() = default;

const char* QorResUpdaterLoadOSB::checkFile(const uint8_t* d, uint32_t size) {
    Header h{};
    if (const char* error = readHeader(d, size, h)) return error;
    if (h.copyLength > size) return "header copy past the end";
    if (const char* error = QorObjSeqData(d, h.copyLength).check()) return error;
    const uint32_t blockSize = u32(d, 24), blockOffset = u32(d, 28);
    if (!isInside(blockOffset, blockSize, size)) return "sequence data past the end";
    if (blockSize != 0)
        if (const char* error = QorObjSeqData::checkGeometry(d + blockOffset, blockSize)) return error;
    return h.table ? checkTables(d, size, h) : checkSingleTexture(d, size, h);
}

void QorResUpdaterLoadOSB::decode() {
    const uint8_t* d = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    if (const char* error = checkFile(d, size)) {
        platform::debugPrint("object sequence %s: %s\n", mRes->getName().getText(), error);
        mFailed = 1;
        return;
    }
    Header h{};
    readHeader(d, size, h);
    mRes->setSequenceData(d, h.copyLength);

    // Pixels are never copied: each upload refers to the file's bytes.
    auto upload = [&](G::QorResTexture& texture, Range range, int32_t format, int32_t width, int32_t height) {
        G::pushToInstance(
            G::CmdWriteTex(texture, {mFileBuffer, range.offset, range.length}, format, 0, 0, width, height));
    };

    if (h.table) {
        QorSGraEng::QorTextureSet::SPtr set(new G::QorTextureSet());
        mRes->setTextureSet(set.get());
        for (uint32_t i = 0; i < h.counts[kTextures]; ++i) {
            const uint64_t e = entryAt(h, kTextures, i);
            G::QorResTexture::SPtr texture(new G::QorResTexture());
            set->setTexture(u32(d, e + 8), texture.get());
            const int32_t width = int32_t(u32(d, e + 12)), height = int32_t(u32(d, e + 16)),
                          format = d[e + 20];
            G::pushToInstance(G::CmdCreateTex(*texture, 0, format, width, height, 0, 0));
            upload(*texture, uploadRange(u32(d, e), u32(d, e + 4), size), format, width, height);
        }
        for (uint32_t i = 0; i < h.counts[kTargets]; ++i) {
            const uint64_t e = entryAt(h, kTargets, i);
            G::QorResRTarget::SPtr target(new G::QorResRTarget());
            if (QorSResPool::getInstance()) target->setManualHash(u32(d, e));
            mRes->addRenderTarget(target.get());
            G::pushToInstance(G::CmdCreateRTarget(*target, d[e + 12], d[e + 13], int32_t(u32(d, e + 4)),
                                                  int32_t(u32(d, e + 8))));
        }
        if (hasPass(h)) {
            QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(""));
            const uint8_t* shaders = d + h.offsets[kShaders];
            for (uint32_t i = 0; i < h.counts[kShaders]; ++i) {
                const uint8_t* e = d + entryAt(h, kShaders, i);
                const int32_t stage = e[4];
                QorSharedBuffer::SPtr layout(QorSharedBuffer::createCopy(shaders + u32(e, 16), u32(e, 12)));
                G::QorResSeparateShader::SPtr shader(new G::QorResSeparateShader(stage, layout.get()));
                if (stage == 0) {
                    G::VertexElements elements(e[5]);
                    for (uint32_t j = 0; j < elements.size(); ++j) {
                        const uint8_t* r = shaders + u32(e, 8) + size_t(j) * u16(e, 6);
                        elements[j].mFormat = int32_t(u32(r, 0));
                        elements[j].mUsage = int32_t(u32(r, 4));
                        elements[j].mUsageIndex = u32(r, 8);
                        elements[j].mName = reinterpret_cast<const char*>(shaders + u32(r, 12));
                    }
                    shader->setVertexElements(elements);
                }
                QorSharedBuffer::SPtr code(QorSharedBuffer::createCopy(shaders + u32(e, 24), u32(e, 20)));
                G::pushToInstance(G::CmdCreateSeparateShader(*shader, {code, 0, code->getSize()}));
                pass->setShader(u32(e, 0), shader.get());
            }
            for (uint32_t i = 0; i < h.counts[kShaderSets]; ++i) {
                const uint8_t* e = d + entryAt(h, kShaderSets, i);
                pass->setShaderSet(u32(e, 0), u16(e, 6), d + h.offsets[kShaderSets] + u32(e, 8), e[4]);
            }
            pass->setPasses(d + h.offsets[kPassDescs], h.entries[kPassDescs], h.counts[kPassDescs]);
            mRes->setRenderingPass(pass.get());
        }
        if (h.paletteRows != 0) {
            G::QorResTexture::SPtr palette(new G::QorResTexture());
            set->setTexture(paletteKey(), palette.get());
            const int32_t rows = h.paletteRows;
            G::pushToInstance(G::CmdCreateTex(*palette, 1, 0, 256, rows, 1, 0));
            upload(*palette, uploadRange(h.paletteOffset, uint32_t(rows) * kPaletteRowBytes, size), 0, 256,
                   rows);
        }
    } else if (const int32_t width = int32_t(u32(d, 12)), height = int32_t(u32(d, 16)); width && height) {
        const int32_t format = int32_t(u32(d, 8));
        QorSGraEng::QorTextureSet::SPtr set(new G::QorTextureSet());
        mRes->setTextureSet(set.get());
        static const uint32_t diffuseKey = calcNameHash("diffuse");
        static const uint32_t normalKey = calcNameHash("NormalMap");
        G::QorResTexture::SPtr diffuse(new G::QorResTexture());
        set->setTexture(diffuseKey, diffuse.get());
        if (const uint32_t length = u32(d, 4)) {
            G::pushToInstance(G::CmdCreateTex(*diffuse, 0, format, width, height, 0, 0));
            upload(*diffuse, uploadRange(u32(d, 20), length, size), format, width, height);
        }
        if (h.size >= 56) {
            G::QorResTexture::SPtr normal(new G::QorResTexture());
            set->setTexture(normalKey, normal.get());
            G::pushToInstance(G::CmdCreateTex(*normal, 0, format, width, height, 0, 0));
            upload(*normal, uploadRange(u32(d, 52), u32(d, 44), size), format, width, height);
        }
    }

    const uint32_t blockSize = u32(d, 24);
    mRes->setGeometry(blockSize ? d + u32(d, 28) : nullptr, blockSize);
}

namespace {
// The file engine decodes ".osb" files with this loader.
const QorResKindRegistration gOsbKind("osb", &makeResKindHandler<QorResUpdaterLoadOSB>);
} // namespace
