#include "engine/graphics/QorResUpdaterLoadTEX.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"

using G = QorSGraEng;

QorResUpdaterLoadTEX::QorResUpdaterLoadTEX(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadTEX::~QorResUpdaterLoadTEX() = default;

void QorResUpdaterLoadTEX::decode() {
    const uint8_t* d = mFileBuffer->getData();
    const uint32_t size = mFileBuffer->getSize();
    if (size < kHeaderSize) {
        platform::debugPrint("texture %s: shorter than its header\n", mRes->getName().getText());
        mFailed = 1;
        return;
    }
    const int32_t format = int32_t(loadLE32(d + 24)), width = loadLE16(d + 28), height = loadLE16(d + 30);
    G::pushToInstance(G::CmdCreateTex(*mRes, 0, format, width, height, kContainerFlag, 0));
    // The back end finds the levels in the container; the file is not copied.
    G::pushToInstance(G::CmdWriteTex(*mRes, {mFileBuffer, 0, size}, format, 0, 0, width, height));
}

namespace {
// The file engine decodes ".tex" files with this loader.
const QorResKindRegistration gTEXKind("tex", &makeResKindHandler<QorResUpdaterLoadTEX>);
} // namespace
