#pragma once
// A running application with a scene and a camera, as works find them, with
// buttons the test holds by hand.

#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

class TestApplication : public cApplication {
public:
    bool isButtonOn(int32_t id) override { return held.count(id) != 0; }
    bool isButtonTriggered(int32_t id) override { return triggered.count(id) != 0; }
    bool isButtonRepeated(int32_t id) override { return repeated.count(id) != 0; }
    std::set<int32_t> held, triggered, repeated;
};

struct WorkFixture : ::testing::Test {
    void SetUp() override {
        QorSApplication::create();
        application = std::make_shared<TestApplication>();
        QorGameApplication::setCurrent(application);
        scene = new cScene();
        camera = new cTaskCamera(application);
        scene->mCamera = camera.get();
        application->setCurrentScene(scene.get());
    }
    void TearDown() override {
        QorGameApplication::setCurrent(nullptr);
        application.reset();
        scene.reset();
        camera.reset();
        QorSApplication::destroy();
    }

    std::shared_ptr<TestApplication> application;
    QorTSharedPointer<cScene> scene;
    QorTSharedPointer<cTaskCamera> camera;
};
