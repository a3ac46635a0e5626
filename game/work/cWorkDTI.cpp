#include "game/work/cWorkDTI.h"

#include "engine/runtime/QorTNode.h"

cWorkDTI::cWorkDTI(const char* name, QorDTI* parent, uint32_t objectSize)
    : QorDTI(name, parent, objectSize, 0) {}

cWorkDTI::~cWorkDTI() = default;

QorObjectBase* cWorkDTI::createWithArgs(int32_t, int32_t, int32_t, int32_t) const {
    return nullptr;
}

QorObjectBase* cWorkDTI::createForPlacement(int32_t a, int32_t b, int32_t c, int32_t d,
                                            uint32_t nodeTag) const {
    QorObjectBase* object = createWithArgs(a, b, c, d);
    if (auto* node = QorDTI::castTo<QorTNodeBase>(object)) node->mNodeType = nodeTag;
    return object;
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
