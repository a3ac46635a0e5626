#pragma once
// The base of every scene: a task of the application's tree that keeps its
// scene manager, its camera, the buttons it presses by itself and whether it
// takes input at the moment.

#include "engine/runtime/QorTask.h"
#include "game/app/core/cVirtualKeyCtrl.h"
#include "game/debug/cDebugPrint.h"

#include <cfloat>
#include <cstdint>

class QorDTI;
class cSceneManager;
class cTaskCamera;

class cScene : public QorTask, public cDebugPrint {
public:
    QOR_DECLARE_OVK_OBJECT_OPS(, override)

    // A task of the class (or derived from it) in the scene; null when none.
    virtual QorTask* findTask(const QorDTI* dti, int32_t value);

    cSceneManager* mSceneManager = nullptr;
    cTaskCamera* mCamera = nullptr;
    cVirtualKeyCtrl mVirtualKeyCtrl;
    uint8_t mInputBlocked = 0;
    // What the camera may show: minimum x, maximum x, minimum y, maximum y.
    float mCameraArea[4] = {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX};
};
