#pragma once
// Clipboard access.

#include "engine/runtime/QorSingleton.h"

class QorSClipboard : public QorTSingleton<QorSClipboard> {
public:
    QorSClipboard();
    ~QorSClipboard() override;
};
