#pragma once
// A set of textures by slot key that a scene object draws with. The slot keyed
// by the name hash of "PALETTE" holds a palette texture.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <map>

// A texture resource.
class QorSGraEng::QorResTexture : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResTexture>;

    explicit QorResTexture(uint32_t key);
    ~QorResTexture() override;
};

// Shared with the render side, so its references are counted under the shared-instance lock.
class QorSGraEng::QorTextureSet : public QorTSharedInstanceAtomic<QorSGraEng::QorTextureSet> {
public:
    using SPtr = QorTSharedPointer<QorTextureSet>;

    QorTextureSet();
    ~QorTextureSet() override;
    QorTextureSet(const QorTextureSet&) = delete;
    QorTextureSet& operator=(const QorTextureSet&) = delete;

    // Replaces the slot's texture; null empties the slot.
    void setTexture(uint32_t slot, QorResTexture* texture);
    // The slot's texture, or null.
    QorResTexture* findTexture(uint32_t slot) const;

private:
    std::map<uint32_t, QorResTexture::SPtr> mTextures;
};
