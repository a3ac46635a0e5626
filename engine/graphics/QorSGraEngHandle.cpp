#include "engine/graphics/QorSGraEngHandle.h"

uint32_t QorSGraEng::QorVertexElement::getFormatSize(int32_t format) {
    switch (format) {
    case 0:
        return 4;
    case 1:
        return 8;
    case 2:
        return 12;
    case 3:
        return 16;
    case 4:
        return 4;
    default:
        return 0;
    }
}

uint32_t getVertexStride(const QorSGraEng::VertexElements& elements) {
    uint32_t stride = 0;
    for (const QorSGraEng::QorVertexElement& e : elements)
        stride += QorSGraEng::QorVertexElement::getFormatSize(e.mFormat);
    return stride;
}

QorSGraEng::QorHandleImplBase::~QorHandleImplBase() = default;

namespace {

// The selected back end's implementation for a new handle, or null.
template <class Make, class... Args> auto* makeImpl(Make QorSGraEng::QorBackEnd::*make, Args... args) {
    const QorSGraEng::QorBackEnd* backEnd = QorSGraEng::getSelectedBackEnd();
    return backEnd && backEnd->*make ? (backEnd->*make)(args...) : nullptr;
}

} // namespace

QorSGraEng::QorHandleIB::QorHandleIB(int32_t serial)
    : QorTGraHandle(makeImpl(&QorBackEnd::createIB, serial)) {}

QorSGraEng::QorHandleVB::QorHandleVB(int32_t serial)
    : QorTGraHandle(makeImpl(&QorBackEnd::createVB, serial)) {}

QorSGraEng::QorHandleShader::QorHandleShader(int32_t serial)
    : QorTGraHandle(makeImpl(&QorBackEnd::createShader, serial)) {}

QorSGraEng::QorHandleSeparateShader::QorImpl::QorImpl(int32_t serial, int32_t stage, QorSharedBuffer* layout)
    : QorHandleImplBase(serial), mStage(stage), mLayout(layout) {}

QorSGraEng::QorHandleSeparateShader::QorImpl::~QorImpl() = default;

QorSGraEng::QorHandleSeparateShader::QorHandleSeparateShader(int32_t serial, int32_t stage,
                                                             QorSharedBuffer* layout)
    : QorTGraHandle(makeImpl(&QorBackEnd::createSeparateShader, serial, stage, layout)) {}

QorSGraEng::QorHandleTexture::QorHandleTexture(int32_t serial)
    : QorTGraHandle(makeImpl(&QorBackEnd::createTexture, serial)) {}

QorSGraEng::QorHandleRTarget::QorHandleRTarget(int32_t serial)
    : QorTGraHandle(makeImpl(&QorBackEnd::createRTarget, serial)) {}

QorSGraEng::QorHandleRTarget::~QorHandleRTarget() {
    mColorTexture.reset();
    mDepthTexture.reset();
}
