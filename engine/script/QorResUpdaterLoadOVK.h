#pragma once
// The loader of task-script source text: stores the text in a task-script
// resource without compiling it. Reads the file as stored (no deciphering)
// from the common resource folder.

#include "engine/resource/QorTResUpdaterLoad.h"
#include "engine/script/QorResTaskScript.h"

class QorResUpdaterLoadOVK : public QorTResUpdaterLoad<QorResTaskScript> {
public:
    // Shares a pooled resource of the file name, else reads the file.
    QorResUpdaterLoadOVK(const char* path, bool async);
    ~QorResUpdaterLoadOVK() override;

    // A failed read leaves the resource's ready flag as it was.
    bool main(QorContext& coContext, Stack& coStack) override;

protected:
    void decode() override {}
};
