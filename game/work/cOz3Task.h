#pragma once
// The base of the game's own tasks that are not works (event system, zako-rush
// managers, text sprites, small game tasks): a task with the debug-print base
// and thirteen overridable queries of the game's frame time scale, the running
// scene with its manager and camera, the application's random numbers and its
// buttons. The defaults reach everything through the current application; a
// task may answer differently (an event answers with its own camera first).

#include "engine/runtime/QorTask.h"
#include "game/debug/cDebugPrint.h"

#include <cstdint>

class cScene;
class cSceneManager;
class cTaskCamera;

class cOz3Task : public QorTask, public cDebugPrint {
    QOR_DECLARE_DTI(cOz3Task)
    cOz3Task() = default;
    ~cOz3Task() override;

    QOR_DECLARE_OVK_OBJECT_OPS(, override)

    // Frames one update stands for: 1.0 at normal speed.
    virtual float getTimeScale();
    virtual cScene* getCurrentScene();
    // Both through this task's own getCurrentScene.
    virtual cSceneManager* getSceneManager();
    virtual cTaskCamera* getCamera();
    // The random operations give 0 without an application.
    virtual uint32_t randU32();
    virtual int32_t randS32();
    virtual float randFloat();
    // max when min equals max; else min + a draw below max − min + 1 (a count of
    // 0, the full range, gives the raw draw).
    virtual uint32_t randRangeU32(uint32_t min, uint32_t max);
    // min + a draw below max − min + 1 when max − min > 0; else max.
    virtual int32_t randRangeS32(int32_t min, int32_t max);
    virtual float randRangeFloat(float min, float max);
    // The application's buttons; no input lock or scene keys apply here.
    virtual bool isButtonOn(int32_t buttonId);
    virtual bool isButtonTriggered(int32_t buttonId);
    virtual bool isButtonRepeated(int32_t buttonId);
};
