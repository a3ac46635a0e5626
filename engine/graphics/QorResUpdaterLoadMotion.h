#pragma once
// The loaders of skeletons ("skel") and motions ("mot"). Each keeps the whole
// file in its resource (QorResMotion.h), runs to completion in its
// constructor and gives the resource a new serial; the resource is ready also
// when the read failed.

#include "engine/graphics/QorResMotion.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSkel : public QorTResUpdaterLoad<QorResSkeleton> {
public:
    QorResUpdaterLoadSkel(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadSkel() override;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }
};

class QorResUpdaterLoadMot : public QorTResUpdaterLoad<QorResMotion> {
public:
    QorResUpdaterLoadMot(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadMot() override;

protected:
    void decode() override;
    bool renewsSerial() const override { return true; }
};
