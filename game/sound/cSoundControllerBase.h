#pragma once
// The task base of the sound manager's three controllers (effects, music,
// ambience). Its main runs coInit, then coMain, then ends: a controller that
// keeps nothing running lives one step. The manager is its parent in the
// task tree and unlinks itself from its controllers when it goes.

#include "engine/runtime/QorTask.h"

class cApplication;
class cSoundManager;

class cSoundControllerBase : public QorTask {
    QOR_DECLARE_DTI(cSoundControllerBase)
    cSoundControllerBase();
    ~cSoundControllerBase() override;

    virtual void setManager(cSoundManager* manager);
    CO_ARGS(coInit, );
    virtual bool coInit(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    CO_ARGS(coMain, );
    virtual bool coMain(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    bool main(QorContext& coContext, Stack& coStack) override;

    cSoundManager* getManager() const { return mManager; }
    // The application's frame step (1.0 for a frame at 60 a second), as the
    // sound engine's players count it.
    static float getFrameStep();
    // Null while no manager is set.
    cApplication* getApplication() const;

protected:
    // Not referenced: the manager owns the controller.
    cSoundManager* mManager = nullptr;
};
