#pragma once
// What every loader test of a graphics kind stands on: a resource pool and a
// graphics engine recording into a fresh command buffer. Tear-down ends the
// engines a test may have made, users first.

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

struct RecordingLoaderTest : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        pool = QorSResPool::create();
        engine = QorSGraEng::create();
        engine->newCmdBuffer();
    }
    void TearDown() override {
        QorSFileEng::destroy();
        QorSSceneGraphEng::destroy();
        QorSGraEng::destroy();
        QorSResPool::destroy();
        QorSStorageEng::destroy();
        getEngineSettings().reset();
    }

    QorSResPool* pool = nullptr;
    QorSGraEng* engine = nullptr;
};
