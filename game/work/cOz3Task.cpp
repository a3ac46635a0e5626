#include "game/work/cOz3Task.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

QOR_DEFINE_DTI(cOz3Task, QorTaskNode)
cOz3Task::~cOz3Task() = default;

QorOVKTypeInfo* cOz3Task::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cOz3Task)

float cOz3Task::getTimeScale() {
    return QorSApplication::currentSpeed();
}

cScene* cOz3Task::getCurrentScene() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getCurrentScene() : nullptr;
}

cSceneManager* cOz3Task::getSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

cTaskCamera* cOz3Task::getCamera() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

uint32_t cOz3Task::randU32() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->randInt() : 0;
}

int32_t cOz3Task::randS32() {
    return int32_t(randU32());
}

float cOz3Task::randFloat() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? float(application->randInt()) * 2.3283064e-10f : 0.0f;
}

uint32_t cOz3Task::randRangeU32(uint32_t min, uint32_t max) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application) return 0;
    if (min == max) return max;
    return min + application->randInt(max - min + 1u);
}

int32_t cOz3Task::randRangeS32(int32_t min, int32_t max) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application) return 0;
    if (int64_t(max) - int64_t(min) <= 0) return max;
    return int32_t(uint32_t(min) + application->randInt(uint32_t(max) - uint32_t(min) + 1u));
}

float cOz3Task::randRangeFloat(float min, float max) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->randFloat(min, max) : 0.0f;
}

bool cOz3Task::isButtonOn(int32_t buttonId) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonOn(buttonId);
}

bool cOz3Task::isButtonTriggered(int32_t buttonId) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonTriggered(buttonId);
}

bool cOz3Task::isButtonRepeated(int32_t buttonId) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application && application->isButtonRepeated(buttonId);
}
