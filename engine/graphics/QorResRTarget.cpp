#include "engine/graphics/QorResRTarget.h"

QorSGraEng::QorResRTarget::QorResRTarget(uint32_t key) : QorRes(key) {}
QorSGraEng::QorResRTarget::QorResRTarget(const char* name) : QorRes(name) {}
QorSGraEng::QorResRTarget::~QorResRTarget() = default;
