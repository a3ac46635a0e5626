#include "engine/objseq/QorResObjSeq.h"

#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"

QorResObjSeq::QorResObjSeq(uint32_t key) : QorRes(key) {}
QorResObjSeq::QorResObjSeq(const char* name) : QorRes(name) {}
QorResObjSeq::~QorResObjSeq() = default;

const char* QorResObjSeq::setSequenceData(const uint8_t* bytes, uint32_t length) {
    if (const char* error = QorObjSeqData(bytes, length).check()) return error;
    mSequenceData = QorSharedBuffer::createCopy(bytes, length);
    return nullptr;
}

const char* QorResObjSeq::setGeometry(const uint8_t* bytes, uint32_t length) {
    if (!bytes) length = 0;
    if (const char* error = QorObjSeqData::checkGeometry(bytes, length)) return error;
    mGeometryData = QorSharedBuffer::createCopy(bytes, length);
    return nullptr;
}

void QorResObjSeq::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
}

void QorResObjSeq::setRenderingPass(QorSceneGraph::QorResRenderingPass* pass) {
    mRenderingPass = pass;
}

QorSceneGraph::QorShaderSet* QorResObjSeq::findShaderSet(uint32_t hash) const {
    return mRenderingPass ? mRenderingPass->findShaderSet(hash) : nullptr;
}

void QorResObjSeq::addRenderTarget(QorSGraEng::QorResRTarget* target) {
    mRenderTargets.emplace_back(target);
}

QorSGraEng::QorResRTarget* QorResObjSeq::getRenderTarget(uint32_t index) const {
    return index < mRenderTargets.size() ? mRenderTargets[index].get() : nullptr;
}
