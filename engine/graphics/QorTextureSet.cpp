#include "engine/graphics/QorTextureSet.h"

QorSGraEng::QorTextureSet::QorTextureSet() = default;
QorSGraEng::QorTextureSet::~QorTextureSet() = default;
