#include "engine/graphics/QorResBMPFont.h"

#include "engine/graphics/QorTextureSet.h"

QorResBMPFont::~QorResBMPFont() = default;

void QorResBMPFont::setData(QorSharedBuffer* buffer) {
    mData = buffer;
}

void QorResBMPFont::setTextureSet(QorSGraEng::QorTextureSet* textureSet) {
    mTextureSet = textureSet;
}
