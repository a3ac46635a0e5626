#pragma once
// The font engine.

#include "engine/runtime/QorSingleton.h"

class QorSFontEng : public QorTSingleton<QorSFontEng> {
public:
    QorSFontEng();
    ~QorSFontEng() override;
};
