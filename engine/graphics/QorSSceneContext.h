#pragma once
// The scene context of the current scene.

#include "engine/runtime/QorSingleton.h"

class QorSSceneContext : public QorTSingleton<QorSSceneContext> {
public:
    QorSSceneContext();
    ~QorSSceneContext() override;
};
