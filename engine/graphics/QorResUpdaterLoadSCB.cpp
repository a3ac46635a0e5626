#include "engine/graphics/QorResUpdaterLoadSCB.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"

namespace {

using G = QorSGraEng;

constexpr uint32_t kBaseHeader = 86;
constexpr uint32_t kPaletteWords = 120;
constexpr uint32_t kPaletteRowBytes = 256 * 4;

struct Header {
    uint32_t size;
    uint16_t width, height;
    uint32_t diffuse, normal;
    uint8_t diffuseFormat, normalFormat;
    uint32_t paletteRows, paletteOffset;
};

Header readHeader(const uint8_t* d) {
    Header h{};
    h.size = loadLE32(d);
    h.width = loadLE16(d + 72);
    h.height = loadLE16(d + 74);
    h.diffuse = loadLE32(d + 76);
    h.normal = loadLE32(d + 80);
    h.diffuseFormat = d[84];
    h.normalFormat = d[85];
    if (h.size >= QorResUpdaterLoadSCB::kPaletteHeaderSize) {
        h.paletteRows = loadLE32(d + 112);
        h.paletteOffset = loadLE32(d + 116);
    }
    return h;
}

uint64_t chipBytes(const Header& h) {
    return uint64_t(h.width) * h.height * 4;
}

uint32_t slotKey(const char* name) {
    return calcNameHash(name);
}

// A chip texture made and filled from its own copy of the pixels, so the file
// can go at once.
void addChipTexture(G::QorTextureSet& set, uint32_t key, const uint8_t* pixels, const Header& h,
                    int32_t format) {
    G::QorResTexture::SPtr texture(new G::QorResTexture());
    set.setTexture(key, texture.get());
    G::pushToInstance(G::CmdCreateTex(*texture, 0, format, h.width, h.height, 0, 0));
    QorSharedBuffer::SPtr copy(QorSharedBuffer::createCopy(pixels, uint32_t(chipBytes(h))));
    G::pushToInstance(G::CmdWriteTex(*texture, {copy, 0, copy->getSize()}, format, 0, 0, h.width, h.height));
}

int32_t paletteHeight(uint32_t rows) {
    uint32_t height = 1;
    while (height < rows) height <<= 1;
    return int32_t(height);
}

} // namespace

QorResUpdaterLoadSCB::QorResUpdaterLoadSCB(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadSCB::~QorResUpdaterLoadSCB() = default;

const char* QorResUpdaterLoadSCB::checkFile(const uint8_t* d, uint32_t size) {
    if (size < kBaseHeader) return "shorter than its header";
    if (loadLE32(d) >= kPaletteHeaderSize && size < kPaletteWords) return "shorter than its header";
    const Header h = readHeader(d);
    if (!isInside(h.diffuse, chipBytes(h), size)) return "diffuse pixels past the end";
    if (h.normal != 0 && !isInside(h.normal, chipBytes(h), size)) return "normal-map pixels past the end";
    if (h.paletteRows != 0 && !isInside(h.paletteOffset, uint64_t(h.paletteRows) * kPaletteRowBytes, size))
        return "palette past the end";
    return nullptr;
}

void QorResUpdaterLoadSCB::decode() {
    const uint8_t* d = mFileBuffer->getData();
    if (const char* error = checkFile(d, mFileBuffer->getSize())) {
        platform::debugPrint("scroll map %s: %s\n", mRes->getName().getText(), error);
        mFailed = 1;
        return;
    }
    const Header h = readHeader(d);
    QorSharedBuffer::SPtr mapData(QorSharedBuffer::createCopy(d, h.diffuse));

    G::QorTextureSet::SPtr set(new G::QorTextureSet());
    addChipTexture(*set, slotKey("diffuse"), d + h.diffuse, h, h.diffuseFormat);
    if (h.normal != 0) addChipTexture(*set, slotKey("normal"), d + h.normal, h, h.normalFormat);
    if (h.paletteRows != 0) {
        // Colour animation rewrites rows, so the texture is dynamic and keeps a copy.
        G::QorResTexture::SPtr palette(new G::QorResTexture());
        const int32_t rows = int32_t(h.paletteRows);
        G::pushToInstance(G::CmdCreateTex(*palette, 1, 0, 256, paletteHeight(h.paletteRows), 1, 0));
        QorSharedBuffer::SPtr copy(
            QorSharedBuffer::createCopy(d + h.paletteOffset, uint32_t(h.paletteRows * kPaletteRowBytes)));
        G::pushToInstance(G::CmdWriteTex(*palette, {copy, 0, copy->getSize()}, 0, 0, 0, 256, rows));
        set->setTexture(slotKey("PALETTE"), palette.get());
    }

    QorSharedInstanceLock lock;
    mRes->mMapData = mapData;
    mRes->mTextureSet = set;
}

namespace {
// The file engine decodes ".scb" files with this loader.
const QorResKindRegistration gSCBKind("scb", &makeResKindHandler<QorResUpdaterLoadSCB>);
} // namespace
