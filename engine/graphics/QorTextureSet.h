#pragma once
// Named textures that a scene object or a pass offers to its shaders: slots
// keyed by the name hash of a sampler name ("diffuse", "PALETTE", ...), each
// with default sampler settings.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>
#include <map>

// Shared with the render side, so its references are counted under the shared-instance lock.
class QorSGraEng::QorTextureSet : public QorTSharedInstanceAtomic<QorSGraEng::QorTextureSet> {
public:
    using SPtr = QorTSharedPointer<QorTextureSet>;

    // Sampler codes as CmdSetSamplerState takes them.
    struct Slot {
        Slot();
        Slot(const Slot&);
        Slot& operator=(const Slot&);
        // Drops the buffer, then the texture.
        ~Slot();

        uint32_t mReserved = 28; // no reader in the engine
        int32_t mAddressU = 0;   // wrap
        int32_t mAddressV = 0;   // wrap
        uint32_t mReserved2 = 0;
        int32_t mMagFilter = 1; // linear
        int32_t mMinFilter = 1; // linear
        uint32_t mMipBias = 0;  // a float's bits
        QorTSharedPointer<QorResTexture> mTexture;
        // Bound as a shader-readable buffer where the slot has no texture.
        QorTSharedPointer<QorResVB> mBuffer;
    };

    QorTextureSet();
    ~QorTextureSet() override;
    QorTextureSet(const QorTextureSet&) = delete;
    QorTextureSet& operator=(const QorTextureSet&) = delete;

    // Puts the texture into the slot of the hash, making the slot with its
    // defaults when missing; null empties the slot's texture.
    void setTexture(uint32_t nameHash, QorResTexture* texture);
    // The slot of the hash, or null.
    Slot* findSlot(uint32_t nameHash);
    // The texture of the slot of the hash, or null.
    QorResTexture* findTexture(uint32_t nameHash);
    const std::map<uint32_t, Slot>& getSlots() const { return mSlots; }

private:
    std::map<uint32_t, Slot> mSlots;
};
