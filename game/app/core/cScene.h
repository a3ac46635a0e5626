#pragma once
// The base of every scene: a task of the application's tree that keeps its
// scene manager, its camera, the buttons it presses by itself and whether it
// takes input at the moment.

#include "engine/math/Vector.h"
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

    // The view: 480 x 270 units around the camera (the origin without one).
    virtual uint32_t getViewWidth();
    // Whether the box overlaps the view; half sizes are arithmetic shifts.
    virtual bool isRectInView(const math::Vector2& centre, int32_t width, int32_t height);
    void getCameraPos(math::Vector3& out) const;
    float getCameraX() const;
    float getCameraY() const;
    math::Vector2 getViewLeft() const;
    math::Vector2 getViewRight() const;
    float getViewTop() const;
    float getViewBottom() const;
    bool isPosInView(const math::Vector2& point) const;
    bool isXRangeInView(float x, int32_t width) const;
    bool isYRangeInView(float y, int32_t height) const;
    // Only points well inside: 16 units from the sides, 4 from top and bottom.
    bool isXInView(float x) const;
    bool isYInView(float y) const;

    cSceneManager* mSceneManager = nullptr;
    cTaskCamera* mCamera = nullptr;
    cVirtualKeyCtrl mVirtualKeyCtrl;
    uint8_t mInputBlocked = 0;
    uint32_t mViewExtraWidth = 0;
    // What the camera may show: minimum x, maximum x, minimum y, maximum y.
    float mCameraArea[4] = {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX};
};
