#pragma once
// The raw-data loader: hands the file's bytes to a QorResBin as they are.

#include "engine/resource/QorResBin.h"
#include "engine/resource/QorTResUpdaterLoad.h"

class QorResUpdaterLoadBin : public QorTResUpdaterLoad<QorResBin> {
public:
    // Finishes before it returns; without bytes the resource stays empty.
    QorResUpdaterLoadBin(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadBin() override;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }
};
