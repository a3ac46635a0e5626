#pragma once
// The file engine with its loader.

#include "engine/runtime/QorSingleton.h"

class QorSFileEng : public QorTSingleton<QorSFileEng> {
public:
    class QorResContainer; // QorResContainer.h

    QorSFileEng();
    ~QorSFileEng() override;
};
