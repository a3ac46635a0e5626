#pragma once
// A set of textures by slot key that a scene object draws with. The slot keyed
// by the name hash of "PALETTE" holds a palette texture.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"

// Shared with the render side, so its references are counted under the shared-instance lock.
class QorSGraEng::QorTextureSet : public QorTSharedInstanceAtomic<QorSGraEng::QorTextureSet> {
public:
    using SPtr = QorTSharedPointer<QorTextureSet>;

    QorTextureSet();
    ~QorTextureSet() override;
    QorTextureSet(const QorTextureSet&) = delete;
    QorTextureSet& operator=(const QorTextureSet&) = delete;
};
