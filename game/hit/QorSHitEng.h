#pragma once
// The engine hit singleton.

#include "engine/runtime/QorSingleton.h"

class QorSHitEng : public QorTSingleton<QorSHitEng> {
public:
    QorSHitEng();
    ~QorSHitEng() override;
};
