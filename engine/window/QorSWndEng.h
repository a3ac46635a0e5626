#pragma once
// The window toolkit engine.

#include "engine/runtime/QorSingleton.h"

class QorSWndEng : public QorTSingleton<QorSWndEng> {
public:
    QorSWndEng();
    ~QorSWndEng() override;
};
