#include "game/event/base/cEventDTI.h"

cEventDTI::cEventDTI(const char* name, QorDTI* parent, uint32_t objectSize)
    : QorDTI(name, parent, objectSize, 0) {}

cEventDTI::~cEventDTI() = default;

QorObjectBase* cEventDTI::create() const {
    return nullptr;
}

cEvent* cEventDTI::create(cEventDelivaryInfo*) const {
    return nullptr;
}
