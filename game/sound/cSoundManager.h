#pragma once
// The game's sound manager: the task that owns the sound controllers. It holds
// no reference on them; they are its children in the task tree.

#include "engine/runtime/QorTask.h"

class cApplication;

class cSoundManager : public QorTask {
public:
    explicit cSoundManager(cApplication* application) : mApplication(application) {}

    cApplication* getApplication() const { return mApplication; }

    cApplication* mApplication;
    QorTask* mSEController = nullptr;
};
