#include "game/debug/cKRVEditorConnectHandler.h"

QOR_DEFINE_DTI(cKRVEditorConnectHandler, QorKRVEditorConnectTask::QorConnectHandler)

void cKRVEditorConnectHandler::onItemSelect(TaskScript*, const char*, const char*) {}
void cKRVEditorConnectHandler::onValueChange(TaskScript*, const char*) {}
void cKRVEditorConnectHandler::onInsertArrayElement(TaskScript*, const char*, uint32_t, const char*) {}
void cKRVEditorConnectHandler::onEraseArrayElement(TaskScript*, const char*, uint32_t) {}

CO_FUNC(cKRVEditorConnectHandler, coExportFunc) {
    CO_BEGIN(coExportFunc);
    CO_END;
}
