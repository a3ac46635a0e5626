#include "engine/graphics/QorSScrollEng.h"

QorSScrollEng::QorSScrollEng() = default;
QorSScrollEng::~QorSScrollEng() = default;
