#pragma once
// The graphics engine and its command queue.

#include "engine/runtime/QorSingleton.h"

class QorSGraEng : public QorTSingleton<QorSGraEng> {
public:
    QorSGraEng();
    ~QorSGraEng() override;
};
