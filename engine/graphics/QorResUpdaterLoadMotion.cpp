#include "engine/graphics/QorResUpdaterLoadMotion.h"

#include "engine/resource/QorResKindHandler.h"

QorResUpdaterLoadSkel::QorResUpdaterLoadSkel(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadSkel::~QorResUpdaterLoadSkel() = default;

void QorResUpdaterLoadSkel::decode() {
    mRes->setData(mFileBuffer.get());
}

QorResUpdaterLoadMot::QorResUpdaterLoadMot(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    start(false);
}

QorResUpdaterLoadMot::~QorResUpdaterLoadMot() = default;

void QorResUpdaterLoadMot::decode() {
    mRes->setData(mFileBuffer.get());
}

namespace {
const QorResKindRegistration gSkelKind("skel", &makeResKindHandler<QorResUpdaterLoadSkel>);
const QorResKindRegistration gMotKind("mot", &makeResKindHandler<QorResUpdaterLoadMot>);
} // namespace
