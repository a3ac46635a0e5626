#include "game/work/cWorkDTI.h"

cWorkDTI::cWorkDTI(const char* name, QorDTI* parent, uint32_t objectSize)
    : QorDTI(name, parent, objectSize, 0) {}

cWorkDTI::~cWorkDTI() = default;

QorObjectBase* cWorkDTI::createWithArgs(int32_t, int32_t, int32_t, int32_t) const {
    return nullptr;
}

const cWorkDTI* cWorkDTI::fromDTI(const QorDTI* dti) {
    return dynamic_cast<const cWorkDTI*>(dti);
}

bool cWorkDTI::isPlWorkClass(const QorDTI* dti) {
    static const uint32_t plWork = QorDTI::hashClassName("cPlWork");
    for (; dti; dti = dti->getParent())
        if (dti->getNameHash() == plWork) return true;
    return false;
}
