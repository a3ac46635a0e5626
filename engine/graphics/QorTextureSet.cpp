#include "engine/graphics/QorTextureSet.h"

QorSGraEng::QorResTexture::QorResTexture(uint32_t key) : QorRes(key) {}
QorSGraEng::QorResTexture::~QorResTexture() = default;

QorSGraEng::QorTextureSet::QorTextureSet() = default;
QorSGraEng::QorTextureSet::~QorTextureSet() = default;

void QorSGraEng::QorTextureSet::setTexture(uint32_t slot, QorResTexture* texture) {
    if (texture)
        mTextures[slot] = texture;
    else
        mTextures.erase(slot);
}

QorSGraEng::QorResTexture* QorSGraEng::QorTextureSet::findTexture(uint32_t slot) const {
    auto it = mTextures.find(slot);
    return it == mTextures.end() ? nullptr : it->second.get();
}
