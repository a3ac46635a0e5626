#pragma once
// The game's own hooks into the editor link: it takes the editor's edits as
// they come and exports nothing. Created by class name
// ("cKRVEditorConnectHandler") by whoever sets up the link.

#include "engine/network/QorKRVEditorConnectTask.h"

class cKRVEditorConnectHandler : public QorKRVEditorConnectTask::QorConnectHandler {
    QOR_DECLARE_DTI(cKRVEditorConnectHandler)

    void onItemSelect(TaskScript* script, const char* memberPath, const char* className) override;
    void onValueChange(TaskScript* script, const char* memberPath) override;
    void onInsertArrayElement(TaskScript* script, const char* memberPath, uint32_t index,
                              const char* classTableName) override;
    void onEraseArrayElement(TaskScript* script, const char* memberPath, uint32_t index) override;
    // Ends at once and adds no data.
    bool coExportFunc(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
};
