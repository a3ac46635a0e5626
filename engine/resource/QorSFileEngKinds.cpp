// The kinds the file engine decodes itself. Kinds whose loaders live with
// their own subsystems register their handlers there through a
// QorResKindRegistration: "osb", "scb", "stb", "ssbpi", "bisar", "bigrp",
// "bfb", "sfb", "skel", "mot", "mdlg", "mdli", "tex", "texp", "mat", "sdf".
// Until a kind is registered its files arrive as raw data.

#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorResTextureParams.h"
#include "engine/resource/QorResUpdaterLoadSFB.h"
#include "engine/resource/QorResUpdaterLoadSTB.h"
#include "engine/resource/QorSFileEng.h"

namespace {
QorResKindRegistration* gFirstRegistration = nullptr;
} // namespace

QorResKindRegistration::QorResKindRegistration(const char* extension, QorResKindHandler (*makeHandler)())
    : mExtension(extension), mMakeHandler(makeHandler), mNext(gFirstRegistration) {
    gFirstRegistration = this;
}

void QorResKindRegistration::forEach(
    const std::function<void(const char* extension, QorResKindHandler handler)>& fn) {
    for (const QorResKindRegistration* r = gFirstRegistration; r; r = r->mNext)
        fn(r->mExtension, r->mMakeHandler());
}

void QorSFileEng::registerBuiltInKinds() {
    QorResKindRegistration::forEach([this](const char* extension, QorResKindHandler handler) {
        registerHandler(extension, std::move(handler));
    });
    registerHandler("stb", makeResKindHandler<QorResUpdaterLoadSTB>());
    registerHandler("sfb", makeResKindHandler<QorResUpdaterLoadSFB>());
    registerHandler("texp", [](uint32_t id, QorSharedBuffer* buffer) {
        return buffer ? QorRes::SPtr(new QorResTextureParams(id, buffer)) : QorRes::SPtr();
    });
}
