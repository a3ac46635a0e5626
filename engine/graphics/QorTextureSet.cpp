#include "engine/graphics/QorTextureSet.h"

#include "engine/graphics/QorSGraEngRes.h"

QorSGraEng::QorTextureSet::Slot::Slot() = default;
QorSGraEng::QorTextureSet::Slot::Slot(const Slot&) = default;
QorSGraEng::QorTextureSet::Slot& QorSGraEng::QorTextureSet::Slot::operator=(const Slot&) = default;

QorSGraEng::QorTextureSet::Slot::~Slot() {
    mBuffer.reset();
    mTexture.reset();
}

QorSGraEng::QorTextureSet::QorTextureSet() = default;
QorSGraEng::QorTextureSet::~QorTextureSet() = default;

void QorSGraEng::QorTextureSet::setTexture(uint32_t nameHash, QorResTexture* texture) {
    mSlots[nameHash].mTexture = texture;
}

QorSGraEng::QorTextureSet::Slot* QorSGraEng::QorTextureSet::findSlot(uint32_t nameHash) {
    auto it = mSlots.find(nameHash);
    return it == mSlots.end() ? nullptr : &it->second;
}

QorSGraEng::QorResTexture* QorSGraEng::QorTextureSet::findTexture(uint32_t nameHash) {
    Slot* slot = findSlot(nameHash);
    return slot ? slot->mTexture.get() : nullptr;
}
