#pragma once
// The set engine: placed works of the current scene.

#include "engine/runtime/QorSingleton.h"

class QorSSetEng : public QorTSingleton<QorSSetEng> {
public:
    QorSSetEng();
    ~QorSSetEng() override;
};
