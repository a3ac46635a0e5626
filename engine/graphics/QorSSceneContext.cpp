#include "engine/graphics/QorSSceneContext.h"

QorSSceneContext::QorSSceneContext() = default;
QorSSceneContext::~QorSSceneContext() = default;
