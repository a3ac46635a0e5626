#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONValue.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/text/cTextObject.h"
#include "game/work/cWork.h"

#include <iterator>

static_assert(sizeof(cEventSystemTask::StepRequest) == 12);

QOR_DEFINE_DTI(cEventSystemTask, cOz3Task)

struct cEventSystemTask::QorCoArgsco_eventMain : QorCoArgs {
    QorCoArgsco_eventMain(const std::vector<EvCMD>& list, bool isNested) : steps(list), nested(isNested) {}

    std::vector<EvCMD> steps;
    uint8_t nested = 0;
};

namespace {

// Released at program exit.
cEventSystemTask::SPtr sCurrent;

// The event's text object.
constexpr float kEventTextSize = 20.0f;
constexpr float kEventTextInterval = 2.0f;
// 12 degrees about z.
constexpr float kEventTextRotation = 0.2094395f;
// The name hash of "Bs12", the number an event boots its boss under.
constexpr uint32_t kBs12WorkNo = 0x14BBD929;

// A copy of the list with each record's index its position.
std::vector<cEventSystemTask::EvCMD> indexed(const std::vector<cEventSystemTask::EvCMD>& steps) {
    std::vector<cEventSystemTask::EvCMD> copy = steps;
    for (size_t i = 0; i < copy.size(); ++i) copy[i].mIndex = int32_t(i);
    return copy;
}

} // namespace

cEventSystemTask::cEventSystemTask() = default;

cEventSystemTask::~cEventSystemTask() = default;

cEventSystemTask* cEventSystemTask::boot(const BootRequest& request) {
    if (sCurrent) {
        if (!request.replace) return sCurrent.get();
        endEventSystem();
    }
    SPtr task(new cEventSystemTask);
    setInstance(task.get());
    task->playerLink = request.player;
    task->cameraLink = request.camera;
    if (const QorSSceneContext* scene = QorSSceneContext::getInstance())
        scene->addTask(task.get(), kTaskRoot, true);
    task->startCoroutine(&cEventSystemTask::co_initialize, new QorCoArgsco_initialize, kInitializeGroup);
    return task.get();
}

cEventSystemTask* cEventSystemTask::getInstance() {
    return sCurrent.get();
}

bool cEventSystemTask::hasInstance() {
    return bool(sCurrent);
}

void cEventSystemTask::setInstance(cEventSystemTask* task) {
    sCurrent = task;
}

void cEventSystemTask::clearInstance() {
    sCurrent.reset();
}

float cEventSystemTask::getTimeScale() {
    return getWorldTimeScale() * QorSApplication::currentSpeed();
}

cScene* cEventSystemTask::getCurrentScene() {
    return sceneLink.get();
}

cSceneManager* cEventSystemTask::getSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

cTaskCamera* cEventSystemTask::getCamera() {
    if (cTaskCamera* camera = cameraLink.get()) return camera;
    cScene* scene = getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

cWork* cEventSystemTask::findWork(uint32_t workNo) const {
    const auto found = workTable.find(workNo);
    return found == workTable.end() ? nullptr : dynamic_cast<cWork*>(found->second.get());
}

// ---------------------------------------------------------------------------
// Lists

void cEventSystemTask::submitSteps(const StepRequest& request) {
    if (preparedSteps.empty()) return;
    if (request.priority < 0) {
        if (request.runNestedWhenBusy) startEventMain(preparedSteps, true);
        return;
    }
    if (stateFlags & kIdle) {
        queuedRequest = StepRequest();
        queuedSteps.clear();
        runningRequest = request;
        runningSteps = indexed(preparedSteps);
        runningIndex = 0;
        runningCount = uint32_t(runningSteps.size());
        startEventMain(runningSteps, false);
        return;
    }
    if (request.priority < runningRequest.priority ||
        (!queuedSteps.empty() && request.priority < queuedRequest.priority)) {
        if (request.runNestedWhenBusy) startEventMain(preparedSteps, true);
        return;
    }
    // The list queued before gives way and runs nested.
    if (!queuedSteps.empty()) startEventMain(queuedSteps, true);
    queuedRequest = request;
    queuedSteps = indexed(preparedSteps);
    startSkipEvent();
}

void cEventSystemTask::startEventMain(const std::vector<EvCMD>& steps, bool nested) {
    if (!nested) {
        if (!(stateFlags & kIdle)) return;
        stateFlags &= ~(kIdle | kSkipping | kSkipRequested);
        startCoroutine(&cEventSystemTask::co_checkSkip, new QorCoArgsco_checkSkip, kCheckSkipGroup);
    }
    startCoroutine(&cEventSystemTask::co_eventMain, new QorCoArgsco_eventMain(steps, nested), kStepGroup);
}

void cEventSystemTask::startQueuedList() {
    runningRequest = queuedRequest;
    runningSteps = indexed(queuedSteps);
    runningIndex = 0;
    runningCount = uint32_t(runningSteps.size());
    stateFlags |= kIdle;
    startEventMain(runningSteps, false);
    queuedSteps.clear();
    queuedRequest = StepRequest();
}

void cEventSystemTask::beginList() {
    cScene* scene = ::getCurrentScene();
    sceneLink = scene;
    setScene(scene);
    const cSceneManager* manager = getSceneManager();
    fadedOut = manager && manager->isFadedOut();
}

void cEventSystemTask::endList(bool nested) {
    if (!nested) {
        if (eventText) eventText->end();
        eventText.reset();
        jsonValue.reset();
        stateFlags |= kIdle;
        clearEventResources();
        stopCoroutines(kCheckSkipGroup);
    }
    stateFlags &= ~kNestedRunning;
}

void cEventSystemTask::createEventText() {
    QorSFontEng::TextStyle style;
    style.fontName = "main";
    style.size = kEventTextSize;
    style.useTags = 1;
    QorTSharedPointer<cTextObject> text(new cTextObject);
    text->createSprites(style);
    text->mRevealInterval = kEventTextInterval;
    text->mLocalMatrix.setScaling(1.0f, 1.0f, 1.0f);
    text->mLocalMatrix.rotateZ(kEventTextRotation);
    text->mLocalMatrix.translate(0.0f, 0.0f, 0.0f);
    addChild(text.get());
    eventText = text;
}

CO_FUNC(cEventSystemTask, co_initialize) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_initialize);
    stateFlags |= kReadingFiles;
    readEventFiles();
    stateFlags &= ~kReadingFiles;
    while (stateFlags & kLoading) CO_SLEEP(0);
    pendingResources = {};
    stateFlags |= kInitialised;
    CO_END;
}

CO_FUNC(cEventSystemTask, co_eventMain) {
    struct QorCoLocalImpl : QorCoLocal {
        ResourceNameSet preload;
        uint32_t count = 0;
        uint32_t index = 0;
    };
    CO_BEGIN(co_eventMain);
    coLocal.count = uint32_t(coArgs.steps.size());
    if (coArgs.nested) stateFlags |= kNestedRunning;
    beginList();
    if (!coArgs.nested) {
        if (!eventText) createEventText();
        clearEventResources();
        if (runningRequest.preloadResources) {
            coLocal.preload = {};
            collectResources(coLocal.preload, coArgs.steps);
            startLoadResource(kEventLevel, coLocal.preload);
            while (stateFlags & kLoading) CO_SLEEP(0);
        }
    }
    for (coLocal.index = 0; coLocal.index < coLocal.count; ++coLocal.index) {
        if (!coArgs.nested) runningIndex = coLocal.index;
        CO_CALL(co_runCmd, coArgs.steps[coLocal.index]);
    }
    CO_CLEANUP;
    endList(coArgs.nested != 0);
    CO_END;
}

// ---------------------------------------------------------------------------
// The dispatcher

namespace {

struct CommandEntry {
    QorTask::CoFunc body;
    QorTask::QorCoArgs* (*makeArgs)(const cEventSystemTask::EvCMD& command);
};

// By code - 1: each command's coroutine and a new record of its own type.
const CommandEntry kCommands[] = {
#define OZ_EVENT_COMMAND_ENTRY(code, name)                                                                   \
    {QorTask::toCoFunc(&cEventSystemTask::co_##name),                                                        \
     [](const cEventSystemTask::EvCMD& command) -> QorTask::QorCoArgs* {                                     \
         return new cEventSystemTask::QorCoArgsco_##name(command);                                           \
     }},
    OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_ENTRY)
#undef OZ_EVENT_COMMAND_ENTRY
};
static_assert(std::size(kCommands) == size_t(EventCommand::kLast));

} // namespace

// Resume state 0 starts the command; code + 1 is where the dispatcher resumes
// once the command's frame has gone. Either way the next record follows in
// the same update.
bool cEventSystemTask::co_runCmd(QorContext& coContext, Stack& coStack) {
    if (coStack.mState == -1) return false;
    if (coStack.mState == 0) {
        coStack.mLocal = new QorCoLocalImpl();
        const EvCMD& command = static_cast<QorCoArgsco_runCmd&>(*coStack.mArgs).cmd;
        if (EventCommand::isCommand(command.mCode)) {
            const CommandEntry& entry = kCommands[command.mCode - EventCommand::kFirst];
            coStack.mState = command.mCode + 1;
            coStack.mCallArgs = entry.makeArgs(command);
            coContext.pushStack(entry.body, coStack.mCallArgs.get());
            return true;
        }
    }
    coContext.popStack();
    return true;
}

// ---------------------------------------------------------------------------
// The current task's operations

void endEventSystem() {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->end();
    cEventSystemTask::clearInstance();
}

bool isEventSystemReady() {
    const cEventSystemTask* task = cEventSystemTask::getInstance();
    return task && (task->stateFlags & cEventSystemTask::kInitialised);
}

bool isEventRunning() {
    const cEventSystemTask* task = cEventSystemTask::getInstance();
    return task && !(task->stateFlags & cEventSystemTask::kIdle);
}

void setEventSystemPaused(bool paused) {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->mSkip = paused;
}

void clearEventSteps() {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->preparedSteps.clear();
}

void addEventSteps(const std::vector<cEventSystemTask::EvCMD>& steps, bool clearFirst) {
    cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!task) return;
    if (clearFirst) task->preparedSteps.clear();
    task->preparedSteps.insert(task->preparedSteps.end(), steps.begin(), steps.end());
}

bool loadEventSteps(const char* name) {
    cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!task) return false;
    task->preparedSteps.clear();
    return task->loadEventData(name, &task->preparedSteps);
}

bool loadEventStepsById(uint32_t id) {
    const cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!task) return false;
    const auto found = task->eventList.find(id);
    return found != task->eventList.end() && loadEventSteps(found->second.mName.getText());
}

void submitEventSteps() {
    submitEventStepsWith(cEventSystemTask::StepRequest());
}

void submitEventStepsWith(const cEventSystemTask::StepRequest& request) {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->submitSteps(request);
}

void loadAndSubmitEventSteps(const cEventSystemTask::StepRequest& request, uint32_t id) {
    cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!task) return;
    const auto found = task->eventList.find(id);
    if (found != task->eventList.end()) loadEventSteps(found->second.mName.getText());
    task->submitSteps(request);
}

namespace {

// The flag's bit, or 0 for a number the task keeps no flag for.
uint32_t eventFlagBit(int32_t number) {
    return number >= 0 && number < 32 ? 1u << number : 0u;
}

} // namespace

void setEventFlag(int32_t number) {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->eventFlags |= eventFlagBit(number);
}

void clearEventFlag(int32_t number) {
    if (cEventSystemTask* task = cEventSystemTask::getInstance()) task->eventFlags &= ~eventFlagBit(number);
}

bool isEventFlagSet(int32_t number) {
    const cEventSystemTask* task = cEventSystemTask::getInstance();
    return task && (task->eventFlags & eventFlagBit(number)) != 0;
}

cWork* findBs12Work() {
    const cEventSystemTask* task = cEventSystemTask::getInstance();
    return task ? task->findWork(kBs12WorkNo) : nullptr;
}
