#include "engine/graphics/QorSGraEng.h"

QorSGraEng::QorSGraEng() = default;
QorSGraEng::~QorSGraEng() = default;
