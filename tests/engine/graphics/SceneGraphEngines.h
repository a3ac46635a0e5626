#pragma once
// What scene-graph tests stand on: a graphics engine recording into a fresh
// command buffer, a resource pool and the scene-graph engine (its defaults
// built when a test asks for them).

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "tests/engine/graphics/RecordedCommands.h"

#include <gtest/gtest.h>

class SceneGraphEngines : public ::testing::Test {
protected:
    void SetUp() override {
        getEngineSettings().reset();
        mGraphics = QorSGraEng::create();
        mGraphics->newCmdBuffer();
        QorSResPool::create();
        mEngine = QorSSceneGraphEng::create();
    }
    void TearDown() override {
        QorSSceneGraphEng::destroy();
        QorSResPool::destroy();
        QorSGraEng::destroy();
    }

    QorSGraEng* mGraphics = nullptr;
    QorSSceneGraphEng* mEngine = nullptr;
};
