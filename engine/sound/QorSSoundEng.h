#pragma once
// The sound engine.

#include "engine/runtime/QorSingleton.h"

class QorSSoundEng : public QorTSingleton<QorSSoundEng> {
public:
    QorSSoundEng();
    ~QorSSoundEng() override;
};
