#include "engine/graphics/QorResUpdaterLoadSDF.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"

namespace {

using G = QorSGraEng;

struct Range {
    uint32_t offset;
    uint64_t length;
};

// An offset outside the file starts at 0; a size of 0 runs to the file's end.
Range codeRange(const uint8_t* d, uint32_t size) {
    uint32_t offset = loadLE32(d + 24);
    if (offset >= size) offset = 0;
    const uint32_t length = loadLE32(d + 20);
    return {offset, length == 0 ? uint64_t(size - offset) : length};
}

uint64_t elementAt(const uint8_t* d, uint32_t i) {
    return uint64_t(loadLE32(d + 8)) + uint64_t(i) * loadLE16(d + 6);
}

} // namespace

QorResUpdaterLoadSDF::QorResUpdaterLoadSDF(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(buffer), mKey(nameHash) {
    start(false);
}

QorResUpdaterLoadSDF::~QorResUpdaterLoadSDF() = default;

const char* QorResUpdaterLoadSDF::checkFile(const uint8_t* d, uint32_t size) {
    if (size < kHeaderSize) return "shorter than its header";
    if (!isInside(loadLE32(d + 16), loadLE32(d + 12), size)) return "description past the end";
    const Range code = codeRange(d, size);
    if (!isInside(code.offset, code.length, size)) return "code past the end";
    if (d[4] != 0) return nullptr;
    for (uint32_t i = 0; i < d[5]; ++i) {
        const uint64_t at = elementAt(d, i);
        if (!isInside(at, kVertexElementSize, size)) return "vertex elements past the end";
        if (!textInside(d, size, loadLE32(d + at + 12))) return "vertex element name past the end";
    }
    return nullptr;
}

void QorResUpdaterLoadSDF::decode() {
    const uint8_t* d = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    if (const char* error = checkFile(d, size)) {
        platform::debugPrint("shader file %08x: %s\n", mKey, error);
        mFailed = 1;
        return;
    }
    const int32_t stage = d[4];
    QorSharedBuffer::SPtr description(QorSharedBuffer::createCopy(d + loadLE32(d + 16), loadLE32(d + 12)));
    mRes = new G::QorResSeparateShader(stage, description.get());
    mRes->setManualHash(mKey);

    if (stage == 0) {
        G::VertexElements elements(d[5]);
        for (uint32_t i = 0; i < elements.size(); ++i) {
            const uint8_t* r = d + elementAt(d, i);
            elements[i].mFormat = int32_t(loadLE32(r));
            elements[i].mUsage = int32_t(loadLE32(r + 4));
            elements[i].mUsageIndex = loadLE32(r + 8);
            elements[i].mName = reinterpret_cast<const char*>(d + loadLE32(r + 12));
        }
        mRes->setVertexElements(elements);
    }

    // The code is read from the file's own bytes, which the command holds.
    const Range code = codeRange(d, size);
    G::pushToInstance(G::CmdCreateSeparateShader(*mRes, {mFileBuffer, code.offset, uint32_t(code.length)}));

    if (QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::getInstance())
        if (QorSceneGraph::QorResRenderingPass* pass = sceneGraph->getDefaultRenderingPass())
            pass->setShader(mKey, mRes.get());
    mDone = 1;
}

namespace {
// The file engine decodes ".sdf" files with this loader.
const QorResKindRegistration gSDFKind("sdf", &makeResKindHandler<QorResUpdaterLoadSDF>);
} // namespace
