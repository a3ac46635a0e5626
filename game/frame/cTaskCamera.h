#pragma once
// The camera task a scene keeps. It follows a work (or a fixed point) within
// the scene's camera area and the walls and areas of the map's camera grid,
// shakes on request and writes the scene's view matrix into its block.

#include "engine/core/QorDTI.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"
#include "game/frame/cShake.h"

#include <cstdint>
#include <memory>

class cApplication;
class cWork;

class cTaskCamera : public QorTask, public QorObjParams {
    QOR_DECLARE_DTI(cTaskCamera)

public:
    QOR_DECLARE_OVK_OBJECT_OPS(, override)

    // The logical screen in map units.
    static constexpr float kViewWidth = 480.0f;
    static constexpr float kViewHeight = 270.0f;

    explicit cTaskCamera(std::weak_ptr<cApplication> application);
    ~cTaskCamera() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    // One frame of the main coroutine.
    void step();

    // The fitted target for the zoom into `out` (z 0); answers the low four
    // bits of the grid code under the camera. Without a running scene `out`
    // stays as it is and the answer is 0.
    uint8_t calcTargetPos(math::Vector3& out, float zoom);
    // In fixed mode the point becomes the target, else the position; unless
    // `keep`, the camera jumps to the fitted target at once.
    void setPos(const math::Vector3& point, bool keep);
    void updateView(const math::Vector3& shakeOffset);
    void requestShake(const cShake::Request& request);
    void startShake(const math::Vector3& amplitudes, float duration);

    // The followed works' positions; the work layer installs them, since the
    // camera sits below it.
    static math::Vector3 (*sGetWorkPos)(cWork* work);
    static math::Vector3 (*sGetWorkCenterPos)(cWork* work);

    std::weak_ptr<cApplication> mApplication;
    cShake mShake;
    math::Vector3 mPrevPos{};
    math::Vector3 mPos{};
    math::Vector3 mOffset{0.0f, 24.0f, 0.0f};
    math::Vector3 mOffsetVel{};
    math::Vector3 mTargetPos{};
    math::Vector3 mTargetVel{};
    math::Vector3 mFollowSpeed{8.0f, 8.0f, 0.0f};
    math::Vector3 mSmoothSpeed{8.0f, 8.0f, 0.0f};
    math::Vector3 mRotation{};
    float mZoom = 1.0f;
    float mZoomRate = 0.0f;
    // Slot 0 is followed, slot 1 pulls the view towards it when near. Whoever
    // destroys a work clears its slot first.
    cWork* mFollowWorks[2] = {nullptr, nullptr};
    uint8_t mFocusFlags[2] = {0, 0};
    uint8_t mCellCode = 0;
    bool mCellCodeChanged = false;
    bool mSmoothingX = false;
    bool mSmoothingY = false;
    bool mFixedMode = false;
    // Minimum x, minimum y, maximum x, maximum y; negative switches one off.
    float mMoveLimit[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    uint8_t mSpeedMode = 0;
};
