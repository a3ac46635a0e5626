#include "engine/runtime/QorSPlatformUtility.h"

QorSPlatformUtility::QorSPlatformUtility() = default;
QorSPlatformUtility::~QorSPlatformUtility() = default;
