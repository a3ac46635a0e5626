#include "engine/graphics/QorSOSprite.h"

#include "engine/core/QorObjSeqData.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorTextureSet.h"

QorSOSprite::QorSOSprite() = default;
QorSOSprite::~QorSOSprite() = default;

void QorSOSprite::setGeometry(QorSharedBuffer* buffer, uint32_t index) {
    mGeometry = buffer;
    if (!buffer) return;
    if (index < QorObjSeqData::getMeshCount(buffer->getData(), buffer->getSize())) mMeshIndex = index;
}

void QorSOSprite::clearDrawEntries() {
    mQuads.clear();
    mGeometry.reset();
    mMeshIndex = 0;
    setTextureSet(nullptr);
}

void QorSOSprite::setQuads(const std::vector<QorQuad>& quads, QorSGraEng::QorTextureSet* textureSet) {
    mQuads = quads;
    setTextureSet(textureSet);
}
