#pragma once
// The scene-graph engine.

#include "engine/runtime/QorSingleton.h"

class QorSSceneGraphEng : public QorTSingleton<QorSSceneGraphEng> {
public:
    QorSSceneGraphEng();
    ~QorSSceneGraphEng() override;
};
