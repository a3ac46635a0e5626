#pragma once
// A set of textures by slot key that a scene object draws with. The slot keyed
// by the name hash of "PALETTE" holds a palette texture.

#include "engine/graphics/QorSGraEng.h"

class QorSGraEng::QorTextureSet {
public:
    QorTextureSet();
    virtual ~QorTextureSet();
    QorTextureSet(const QorTextureSet&) = delete;
    QorTextureSet& operator=(const QorTextureSet&) = delete;
};
