#include "game/gimmick/cGmkWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cElectricBlinkEff.h"

namespace {

// The electric blink lies below the gimmicks and reaches them through its hook.
[[maybe_unused]] const bool kBlinkReachesGimmicks = [] {
    cElectricBlinkEff::sBroadcastBlinkColor = &cGmkWork::broadcastBlinkColor;
    return true;
}();

} // namespace

GMK_DEFINE_DTI(cGmkWork, cActWork)

cGmkWork::cGmkWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag) : cActWork(a, b, c, d) {
    mNodeType = nodeTag;
    QorWorkGroup::add(&getGmkWorkGroup(), this);
}

cGmkWork::~cGmkWork() = default;

WORK_DEFINE_OVK_TYPES(cGmkWork, cActWork)

const char* cGmkWork::getParamName() {
    return "DEFAULT_00";
}

void cGmkWork::setBlinkColor(const QorColor&) {}

void cGmkWork::broadcastBlinkColor(const QorColor& color) {
    cWorkGroup& group = getGmkWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (cGmkWork* gimmick = QorDTI::castTo<cGmkWork>(static_cast<QorObjectBase*>(member)))
            gimmick->setBlinkColor(color);
}

cGmkWork* cGmkWork::placeOnLayer2(cGmkWork* work) {
    QorWorkBase::setLayer(work, 2);
    return work;
}
