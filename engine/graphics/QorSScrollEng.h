#pragma once
// The scroll-map engine.

#include "engine/runtime/QorSingleton.h"

class QorSScrollEng : public QorTSingleton<QorSScrollEng> {
public:
    QorSScrollEng();
    ~QorSScrollEng() override;
};
