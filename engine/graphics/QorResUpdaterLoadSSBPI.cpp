#include "engine/graphics/QorResUpdaterLoadSSBPI.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/SSResourceManager.h"
#include "engine/graphics/SSTextureGL.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorResKindHandler.h"

namespace {

using G = QorSGraEng;

uint64_t imageEntry(const uint8_t* d, uint32_t i) {
    return uint64_t(loadLE32(d + 4)) + uint64_t(i) * loadLE16(d + 2);
}

// The kit's registry entry for the data; the kit keeps reading the bytes.
void registerAnimation(uint32_t id, const QorSharedBuffer& data, const QorString& imageDir,
                       const QorString& name) {
    if (!ss::ResourceManager::get()->addResourceSet(id, data.getData(), data.getSize(), imageDir.getText()))
        platform::debugPrint("sprite animation %s: not registered with the kit\n", name.getText());
}

} // namespace

QorResUpdaterLoadSSBPI::QorResUpdaterLoadSSBPI(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadSSBPI::QorResUpdaterLoadSSBPI(const char* path, bool async) : QorTResUpdaterLoad(path) {
    readAndStart(LOCATION_RESOURCE, 0, "", async);
}

QorResUpdaterLoadSSBPI::~QorResUpdaterLoadSSBPI() = default;

const char* QorResUpdaterLoadSSBPI::checkFile(const uint8_t* d, uint32_t size) {
    if (size < kHeaderSize) return "shorter than its header";
    if (!isInside(loadLE32(d + 8), loadLE32(d + 12), size)) return "animation data past the end";
    if (!isInside(loadLE32(d + 20), loadLE32(d + 24), size)) return "further data past the end";
    const uint32_t count = d[16];
    if (count != 0 && loadLE16(d + 2) < kImageEntrySize) return "image entries too short";
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t e = imageEntry(d, i);
        if (!isInside(e, kImageEntrySize, size)) return "image table past the end";
        if (!isInside(loadLE32(d + e), loadLE32(d + e + 4), size)) return "image pixels past the end";
    }
    return nullptr;
}

void QorResUpdaterLoadSSBPI::decode() {
    const uint8_t* d = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    if (const char* error = checkFile(d, size)) {
        platform::debugPrint("sprite animation %s: %s\n", mRes->getName().getText(), error);
        mFailed = 1;
        return;
    }

    QorString name, imageDir;
    if (mPath.isEmpty()) {
        name.format("%08x.ssbp", mRes->getKey());
    } else {
        name.assignFileName(mPath.getText());
        name += ".ssbp";
        imageDir.assignDirectory(mPath.getText());
    }
    QorResSSBP::SPtr animation(new QorResSSBP(name.getText()));
    QorSharedBuffer::SPtr data(QorSharedBuffer::createCopy(d + loadLE32(d + 8), loadLE32(d + 12)));
    const QorSharedBuffer* bytes = data.get();
    animation->setData(data);
    const uint32_t id = animation->getKey();
    registerAnimation(id, *bytes, imageDir, name);

    mRes->setExtraData(
        QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(d + loadLE32(d + 20), loadLE32(d + 24))).get());

    for (uint32_t i = 0, count = d[16]; i < count; ++i) {
        const uint8_t* e = d + imageEntry(d, i);
        QorSharedBuffer::SPtr pixels(QorSharedBuffer::createCopy(d + loadLE32(e), loadLE32(e + 4)));
        G::QorResTexture::SPtr texture(new G::QorResTexture());
        const int32_t width = int32_t(loadLE32(e + 16)), height = int32_t(loadLE32(e + 20)), format = e[24];
        G::pushToInstance(G::CmdCreateTex(*texture, 0, format, width, height, 0, 0));
        // The command holds the pixels until the render thread has run it.
        G::pushToInstance(
            G::CmdWriteTex(*texture, {pixels, 0, pixels->getSize()}, format, 0, 0, width, height));
        ssAttachResourceTexture(id, loadLE32(e + 8), loadLE32(e + 12), texture.get());
    }
    mRes->setSSBP(animation.get());
}

QorResUpdaterLoadSSBP::QorResUpdaterLoadSSBP(const char* path, bool async) : QorTResUpdaterLoad(path) {
    readAndStart(LOCATION_RESOURCE, 0, "", async);
}

QorResUpdaterLoadSSBP::~QorResUpdaterLoadSSBP() = default;

void QorResUpdaterLoadSSBP::decode() {
    QorString imageDir;
    imageDir.assignDirectory(mPath.getText());
    // The resource is named by the file name, so its key is the file name's hash.
    registerAnimation(mRes->getKey(), *mFileBuffer, imageDir, mRes->getName());
    QorSharedBuffer::SPtr data = mFileBuffer;
    mRes->setData(data);
}

namespace {
// The file engine decodes ".ssbpi" files with this loader.
const QorResKindRegistration gSsbpiKind("ssbpi", &makeResKindHandler<QorResUpdaterLoadSSBPI>);
} // namespace
