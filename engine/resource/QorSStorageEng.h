#pragma once
// The storage engine: reads, deciphers and inflates on worker threads.

#include "engine/runtime/QorSingleton.h"

class QorSStorageEng : public QorTSingleton<QorSStorageEng> {
public:
    class QorReader; // QorReader.h

    QorSStorageEng();
    ~QorSStorageEng() override;
};
