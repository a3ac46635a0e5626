#include "engine/runtime/QorSSetEng.h"

QorSSetEng::QorSSetEng() = default;
QorSSetEng::~QorSSetEng() = default;
