#include "game/hit/QorSHitEng.h"

QorSHitEng::QorSHitEng() = default;
QorSHitEng::~QorSHitEng() = default;
