#pragma once
// The loader of JSON text files: the parse runs on a decoder thread while the
// task polls it once per update. Reads the file as stored (no deciphering)
// from the common resource folder.

#include "engine/core/QorJSONDecoder.h"
#include "engine/resource/QorResJSON.h"
#include "engine/resource/QorTResUpdaterLoad.h"

class QorResUpdaterLoadJSON : public QorTResUpdaterLoad<QorResJSON> {
public:
    // Shares a pooled resource of the file name, else reads the file.
    QorResUpdaterLoadJSON(const char* path, bool async);
    ~QorResUpdaterLoadJSON() override;

    // Runs loadJSON, then marks the resource ready, also after a failure.
    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(loadJSON, );

protected:
    void decode() override {}
};
