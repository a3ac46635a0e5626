#pragma once
// The cursor singleton; it has no state of its own.

#include "engine/runtime/QorSingleton.h"

class QorSCursor : public QorTSingleton<QorSCursor> {
public:
    QorSCursor();
    ~QorSCursor() override;
};
