#include "game/app/core/cScene.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

QorOVKTypeInfo* cScene::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cScene)

QorTask* cScene::findTask(const QorDTI*, int32_t) {
    return nullptr;
}
