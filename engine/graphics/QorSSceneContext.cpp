#include "engine/graphics/QorSSceneContext.h"

QorSSceneContext::QorSSceneContext() = default;
QorSSceneContext::~QorSSceneContext() = default;

QorObjParams* QorSSceneContext::getCurrentCamera() {
    const QorSSceneContext* engine = getInstance();
    QorContext* context = engine ? engine->getContext() : nullptr;
    return context ? &context->mCamera : nullptr;
}
