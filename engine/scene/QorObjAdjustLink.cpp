#include "engine/scene/QorObjAdjustLink.h"

#include "engine/scene/QorObjAdjust.h"

void QorObjAdjustLink::hook(QorObjAdjust* object) {
    unhook();
    if (!object) return;
    object->mContactLinks.insertAfter(this);
    mObject = object;
}

void QorObjAdjustLink::unhook() {
    remove();
    mObject = nullptr;
}
