#include "engine/graphics/QorResUpdaterLoadBFB.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorResKindHandler.h"

#include <zlib.h>

namespace {

using G = QorSGraEng;

// Font data header.
constexpr uint32_t kWidthAt = 24;
constexpr uint32_t kHeightAt = 28;
constexpr uint32_t kFormatAt = 32;
constexpr uint32_t kPixelOffsetAt = 40;
constexpr uint32_t kPixelSizeAt = 44;

bool hasSheet(const uint8_t* d) {
    return loadLE32(d + kWidthAt) != 0 && loadLE32(d + kHeightAt) != 0;
}

} // namespace

QorResUpdaterLoadBFB::QorResUpdaterLoadBFB(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, nullptr) {
    mFileBuffer = unpack(buffer);
    start(false);
}

QorResUpdaterLoadBFB::~QorResUpdaterLoadBFB() = default;

QorSharedBuffer::SPtr QorResUpdaterLoadBFB::unpack(QorSharedBuffer* stored) {
    if (!stored) return {};
    decipherData(kBitmapFontTag, stored->getData(), stored->getSize());
    if (stored->getSize() < 4) return {};
    const uint32_t size = loadLE32(stored->getData());
    if (size > kMaxFontSize) return {};
    QorSharedBuffer::SPtr data(new QorSharedBuffer(size));
    // zlib's own call reports how much came out: a short stream fails as a
    // long one does.
    uLongf produced = size;
    Bytef none = 0;
    if (uncompress(size ? data->getData() : &none, &produced, stored->getData() + 4, stored->getSize() - 4) !=
            Z_OK ||
        produced != size)
        return {};
    return data;
}

const char* QorResUpdaterLoadBFB::checkFontData(const uint8_t* d, uint32_t size) {
    if (size < kHeaderSize) return "shorter than its header";
    const uint32_t tables = loadLE32(d + kPixelOffsetAt);
    if (tables > size) return "glyph tables past the end";
    if (hasSheet(d) && !isInside(tables, loadLE32(d + kPixelSizeAt), size))
        return "sheet pixels past the end";
    return nullptr;
}

void QorResUpdaterLoadBFB::decode() {
    const uint8_t* d = mFileBuffer->getData();
    if (const char* error = checkFontData(d, mFileBuffer->getSize())) {
        platform::debugPrint("bitmap font %s: %s\n", mRes->getName().getText(), error);
        mFailed = 1;
        return;
    }
    const uint32_t tables = loadLE32(d + kPixelOffsetAt);
    QorSharedBuffer::SPtr glyphs(QorSharedBuffer::createCopy(d, tables));
    mRes->setData(glyphs.get());
    if (!hasSheet(d)) return;

    static const uint32_t diffuseKey = calcNameHash("diffuse");
    const int32_t width = int32_t(loadLE32(d + kWidthAt)), height = int32_t(loadLE32(d + kHeightAt));
    const int32_t format = d[kFormatAt];
    G::QorResTexture::SPtr texture(new G::QorResTexture());
    G::QorTextureSet::SPtr set(new G::QorTextureSet());
    set->setTexture(diffuseKey, texture.get());
    // The inflated data is let go as soon as the load ends: the upload keeps a copy.
    QorSharedBuffer::SPtr pixels(QorSharedBuffer::createCopy(d + tables, loadLE32(d + kPixelSizeAt)));
    G::pushToInstance(G::CmdCreateTex(*texture, 0, format, width, height, 0, 0));
    G::pushToInstance(G::CmdWriteTex(*texture, {pixels, 0, pixels->getSize()}, format, 0, 0, width, height));
    mRes->setTextureSet(set.get());
}

namespace {
// The file engine decodes ".bfb" files with this loader.
const QorResKindRegistration gBfbKind("bfb", &makeResKindHandler<QorResUpdaterLoadBFB>);
} // namespace
