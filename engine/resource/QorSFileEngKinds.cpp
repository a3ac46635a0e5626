// The kinds the file engine decodes itself. Kinds whose loaders live with
// their own subsystems register their handlers there, in this order: "osb",
// "scb", "stb", "ssbpi", "bisar", "bigrp", "bfb", "sfb", "skel", "mot",
// "mdlg", "mdli", "tex", "texp", "mat", "sdf". Until a kind is registered its
// files arrive as raw data.

#include "engine/resource/QorResTextureParams.h"
#include "engine/resource/QorResUpdaterLoadOSB.h"
#include "engine/resource/QorResUpdaterLoadSCB.h"
#include "engine/resource/QorResUpdaterLoadSDF.h"
#include "engine/resource/QorResUpdaterLoadSSBPI.h"
#include "engine/resource/QorResUpdaterLoadSTB.h"
#include "engine/resource/QorResUpdaterLoadTEX.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/sound/QorSSoundEng.h"

void QorSFileEng::registerBuiltInKinds() {
    registerHandler("osb", makeResKindHandler<QorResUpdaterLoadOSB>());
    registerHandler("scb", makeResKindHandler<QorResUpdaterLoadSCB>());
    registerHandler("stb", makeResKindHandler<QorResUpdaterLoadSTB>());
    registerHandler("ssbpi", makeResKindHandler<QorResUpdaterLoadSSBPI>());
    // Category parameters for the sound engine; no resource.
    registerHandler("bisar", [](uint32_t, QorSharedBuffer* buffer) {
        QorSSoundEng* sound = QorSSoundEng::getInstance();
        if (sound && buffer) sound->registerArchive(buffer);
        return QorRes::SPtr();
    });
    registerHandler("tex", makeResKindHandler<QorResUpdaterLoadTEX>());
    registerHandler("texp", [](uint32_t id, QorSharedBuffer* buffer) {
        return buffer ? QorRes::SPtr(new QorResTextureParams(id, buffer)) : QorRes::SPtr();
    });
    registerHandler("sdf", makeResKindHandler<QorResUpdaterLoadSDF>());
}
