#pragma once
// The sprite-animation kit's texture layer: the kit's texture objects are
// engine texture sets, kept in one process-wide table of 512 slots. The kit
// reserves a slot while it registers a cell map; the engine texture arrives
// later from the ".ssbpi" container that carries the image.
//
// The table and the kit's registry have no lock: they are used from loader
// steps and resource destruction, never from two threads at once.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>

class SSTextureGL {
public:
    SSTextureGL();
    // Drops the texture set, and with it every texture the set holds.
    virtual ~SSTextureGL();
    SSTextureGL(const SSTextureGL&) = delete;
    SSTextureGL& operator=(const SSTextureGL&) = delete;

    QorTSharedPointer<QorSGraEng::QorTextureSet> mTextureSet;
    // Never changed here: draws use the engine texture's own size.
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mWord = 1; // not read
};

inline constexpr int32_t kSSTextureSlots = 512;

// When the slot holds a texture object, puts the texture into its set under
// the slot key and answers true.
bool ssAttachEngineTexture(int32_t slot, uint32_t slotKey, QorSGraEng::QorResTexture* texture);
// Gives the texture to the cell map of the image hash in the set of the id;
// an unknown id or image attaches nothing.
void ssAttachResourceTexture(uint32_t id, uint32_t imageHash, uint32_t slotKey,
                             QorSGraEng::QorResTexture* texture);

// The table's state, for the engine's own checks.
SSTextureGL* ssGetTexture(int32_t slot);
// The path registered for the slot; empty when free or out of range.
const char* ssGetTextureName(int32_t slot);
int32_t ssGetNextTextureSlot();
void ssSetNextTextureSlot(int32_t slot);
