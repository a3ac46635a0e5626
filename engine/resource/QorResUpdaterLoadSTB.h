#pragma once
// The loader of placement data (".stb"): the resource keeps the file's buffer
// as it is; its readers check every offset against the data.

#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSTB : public QorTResUpdaterLoad<QorResSetData> {
public:
    QorResUpdaterLoadSTB(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadSTB() override;

protected:
    void decode() override;
};
