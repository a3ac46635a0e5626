#include "engine/graphics/QorSOCapture.h"

#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"

#include <cstdint>
#include <cstring>

QorSOCapture::QorSOCapture() : QorSO(7) {}

QorSOCapture::~QorSOCapture() = default;

QorSOCapture::QorSORendererCapture::~QorSORendererCapture() = default;

void QorSOCapture::QorSORendererCapture::draw(QorSceneGraph::QorPassContext*, QorSceneGraph::QorSO* object) {
    auto* capture = static_cast<QorSOCapture*>(object);
    if (!capture || !capture->mRequest) return;
    const int64_t x = capture->mRect[0], y = capture->mRect[1];
    const int64_t width = capture->mRect[2], height = capture->mRect[3];

    // A negative size, or one past what a buffer holds, gets no buffer.
    QorSharedBuffer::SPtr buffer;
    const int64_t bytes = width * height * 4;
    if (width >= 0 && height >= 0 && bytes <= int64_t(QorSharedBufferBase::kMaxSize)) {
        buffer = new QorSharedBuffer(uint32_t(bytes));
        // Until a back end writes them, the bytes must not be whatever the heap held.
        if (bytes) std::memset(buffer->getData(), 0, size_t(bytes));
    }

    QorTSharedPointer<QorSGraEng::QorResRTarget> target =
        QorSGraEng::QorResRTarget::find(capture->mRenderTarget);
    QorSGraEng::QorResTexture* texture = target ? target->getColorTexture() : nullptr;
    if (!texture) buffer.reset();
    if (buffer) {
        const int64_t sourceX = texture->mWidth / 2 + x - width / 2;
        const int64_t sourceY = texture->mHeight / 2 - height / 2 - y;
        // A corner no 32-bit field holds lies outside every texture: nothing to read.
        if (sourceX >= INT32_MIN && sourceX <= INT32_MAX && sourceY >= INT32_MIN && sourceY <= INT32_MAX) {
            const QorGraCmd::BufferView whole{buffer, 0, buffer->getSize()};
            QorSGraEng::pushToInstance(QorSGraEng::CmdExportTex(whole, texture->getHandle(), int32_t(sourceX),
                                                                int32_t(sourceY), int32_t(width),
                                                                int32_t(height)));
        }
    }
    capture->mResult = buffer;
    capture->mRequest = 0;
}
