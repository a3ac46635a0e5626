#pragma once
// The platform utility: the user's language.

#include "engine/runtime/QorSingleton.h"

class QorSPlatformUtility : public QorTSingleton<QorSPlatformUtility> {
public:
    QorSPlatformUtility();
    ~QorSPlatformUtility() override;
};
