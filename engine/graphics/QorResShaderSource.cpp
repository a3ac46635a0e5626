#include "engine/graphics/QorResShaderSource.h"

#include <cstring>

QorSGraEng::QorResShaderSource::QorCompiler::~QorCompiler() = default;

QorSGraEng::QorResShaderSource::QorResShaderSource(const char* source, const char* profile, int32_t stage,
                                                   QorResSeparateShader* separateShader)
    : QorRes(""), mSource(source), mProfile(profile), mStage(stage), mSeparateShader(separateShader) {}

QorSGraEng::QorResShaderSource::~QorResShaderSource() = default;

void QorSGraEng::QorResShaderSource::compile(QorCompiler& compiler) {
    if (!mSeparateShader) {
        mSeparateShader = new QorResSeparateShader(mStage, mLayout.get());
        mSeparateShader->setVertexElements(mElements);
    }
    std::vector<uint8_t> code;
    QorString message;
    if (compiler.compile(mSource, mProfile, code, message)) {
        QorTSharedPointer<QorSharedBuffer> buffer(new QorSharedBuffer(static_cast<uint32_t>(code.size())));
        if (!code.empty()) std::memcpy(buffer->getData(), code.data(), code.size());
        mCode = buffer;
        QorString log;
        mFailed = !compiler.createShader(*mSeparateShader->getHandle(), {buffer, 0, buffer->getSize()}, log);
        mLog = log;
    } else {
        if (!message.isEmpty()) mLog = message;
        mFailed = true;
    }
    mCompiled = true;
}
