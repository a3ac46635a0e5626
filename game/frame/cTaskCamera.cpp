#include "game/frame/cTaskCamera.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/graphics/QorScrollCollision.h"
#include "engine/math/Matrix.h"
#include "engine/math/QorVector.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

QOR_DEFINE_ABSTRACT_DTI(cTaskCamera, QorTask)

math::Vector3 (*cTaskCamera::sGetWorkPos)(cWork*) = nullptr;
math::Vector3 (*cTaskCamera::sGetWorkCenterPos)(cWork*) = nullptr;

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
constexpr float kAreaShiftX = 160.0f;
constexpr float kAreaShiftY = 64.0f;
constexpr float kFocusHeight = 151.875f;
constexpr uint8_t kFreeCell = 0x0F;

// Grid-code bits: walls towards the neighbour on that side, and the area.
constexpr uint8_t kWallLeft = 0x01;
constexpr uint8_t kWallRight = 0x02;
constexpr uint8_t kWallBelow = 0x04;
constexpr uint8_t kWallAbove = 0x08;
constexpr uint8_t kAreaMask = 0xF0;

uint8_t gridCode(float x, float y) {
    const QorSScrollEng* scroll = QorSScrollEng::getInstance();
    return scroll ? uint8_t(scroll->getCellCode(QorVector3(x, y, 0.0f))) : 0;
}

math::Vector3 workPos(cWork* work) {
    return cTaskCamera::sGetWorkPos ? cTaskCamera::sGetWorkPos(work) : math::Vector3{};
}

math::Vector3 workCenterPos(cWork* work) {
    return cTaskCamera::sGetWorkCenterPos ? cTaskCamera::sGetWorkCenterPos(work) : workPos(work);
}

// Either probe's code has the bit.
bool probeWall(float x0, float y0, float x1, float y1, uint8_t bit) {
    return (gridCode(x0, y0) & bit) || (gridCode(x1, y1) & bit);
}

// Either probe lies in another area than `area`.
bool probeArea(float x0, float y0, float x1, float y1, uint8_t area) {
    return (gridCode(x0, y0) & kAreaMask) != area || (gridCode(x1, y1) & kAreaMask) != area;
}

// One axis of the follow: snap when close or not smoothing, else a quarter
// of the rest per frame, capped by the follow speed.
void followAxis(float target, float& pos, bool& smoothing, float& followSpeed, float smoothSpeed,
                uint8_t speedMode, float speed) {
    const float d = target - pos;
    if (std::fabs(d) > 8.0f * speed) smoothing = true;
    if (std::fabs(d) < speed || !smoothing) {
        pos += d;
        smoothing = false;
        followSpeed = speedMode == 1 ? smoothSpeed : 8.0f;
        return;
    }
    const float cap = speed * followSpeed;
    const float step = std::clamp(d * std::pow(0.25f, speed), -cap, cap);
    if (step != 0.0f) pos += step;
}

} // namespace

QorOVKTypeInfo* cTaskCamera::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cTaskCamera)

cTaskCamera::cTaskCamera(std::weak_ptr<cApplication> application) : mApplication(std::move(application)) {}

cTaskCamera::~cTaskCamera() = default;

CO_FUNC(cTaskCamera, main) {
    CO_BEGIN(main);
    for (;;) {
        step();
        CO_SLEEP(0);
    }
    CO_END;
}

void cTaskCamera::step() {
    const float s = QorSApplication::currentSpeed();
    mPrevPos = mPos;
    mOffset = {mOffset.x + s * mOffsetVel.x, mOffset.y + s * mOffsetVel.y, mOffset.z + s * mOffsetVel.z};
    mTargetPos = {mTargetPos.x + s * mTargetVel.x, mTargetPos.y + s * mTargetVel.y,
                  mTargetPos.z + s * mTargetVel.z};
    mZoom *= std::pow(1.0f + mZoomRate, s);

    math::Vector3 target{};
    const uint8_t code = calcTargetPos(target, mZoom);
    if (code != mCellCode) {
        mCellCodeChanged = true;
        mCellCode = code;
    }
    followAxis(target.x, mPos.x, mSmoothingX, mFollowSpeed.x, mSmoothSpeed.x, mSpeedMode, s);
    followAxis(target.y, mPos.y, mSmoothingY, mFollowSpeed.y, mSmoothSpeed.y, mSpeedMode, s);
    if (!mSmoothingX && !mSmoothingY) mCellCodeChanged = false;

    mShake.update(mSpeed * s);
    const math::Vector3 shake = mShake.mOutput;

    if (mZoom > kEpsilon) {
        const float w = kViewWidth / mZoom * 0.5f, h = kViewHeight / mZoom * 0.5f;
        if (mMoveLimit[0] >= 0.0f && mPos.x < mMoveLimit[0] + w) mPos.x = mMoveLimit[0] + w;
        if (mMoveLimit[2] >= 0.0f && mPos.x > mMoveLimit[2] - w) mPos.x = mMoveLimit[2] - w;
        if (mMoveLimit[1] >= 0.0f && mPos.y < mMoveLimit[1] + h) mPos.y = mMoveLimit[1] + h;
        if (mMoveLimit[3] >= 0.0f && mPos.y > mMoveLimit[3] - h) mPos.y = mMoveLimit[3] - h;
    }
    updateView(shake);
}

uint8_t cTaskCamera::calcTargetPos(math::Vector3& out, float zoom) {
    const std::shared_ptr<cApplication> application = mApplication.lock();
    const cScene* scene = application ? application->getCurrentScene() : nullptr;
    if (!scene) return 0;

    math::Vector3 base = mTargetPos;
    math::Vector3 sum{};
    int32_t count = 0;
    if (!mFixedMode) {
        bool followed = false;
        for (int32_t slot = 0; slot < 2; ++slot) {
            cWork* work = mFollowWorks[slot];
            if (!work) {
                mFocusFlags[slot] = 0;
            } else if (!followed) {
                base = workPos(work);
                mFocusFlags[slot] = 1;
                followed = true;
            } else {
                // Taken within half a screen, kept up to a whole one.
                const math::Vector3 centre = workCenterPos(work);
                const float reach = mFocusFlags[slot] ? 1.0f : 0.5f;
                if (std::fabs(centre.x - base.x) > reach * kViewWidth ||
                    std::fabs(centre.y - base.y) > reach * kViewHeight) {
                    mFocusFlags[slot] = 0;
                } else {
                    mFocusFlags[slot] = 1;
                    sum = {sum.x + centre.x, sum.y + centre.y, sum.z + centre.z};
                    ++count;
                }
            }
        }
    }

    math::Vector3 t = mTargetPos;
    if (!mFixedMode) t = {base.x + mOffset.x, base.y + mOffset.y, base.z + mOffset.z};
    if (count != 0) {
        const math::Vector3 a{sum.x / float(count), sum.y / float(count), sum.z / float(count)};
        const float dx = std::clamp(a.x - t.x, -zoom * kViewWidth, zoom * kViewWidth);
        const float dy = std::clamp(a.y - t.y, -zoom * kFocusHeight, zoom * kFocusHeight);
        t.x += dx * 0.5f;
        t.y += dy * 0.5f;
        t.z += (a.z - t.z) * 0.5f;
    }

    math::Vector3 result{t.x, t.y, 0.0f};
    if ((gridCode(t.x, t.y) & kAreaMask) == 0x10) {
        result.x += kAreaShiftX;
        result.y += kAreaShiftY;
    }

    const QorSScrollEng* scrollEng = QorSScrollEng::getInstance();
    const QorScrollCollision* map = scrollEng ? scrollEng->getScroll() : nullptr;
    const float cw = map ? map->getCellWidth() : 0.0f;
    const float ch = map ? map->getCellHeight() : 0.0f;
    const float hw = cw * zoom * 0.5f, hh = ch * zoom * 0.5f;
    float left = std::max(scene->mContext.mCameraArea[0], 0.0f);
    float right = std::min(scene->mContext.mCameraArea[1], 65535.0f);
    float top = std::max(scene->mContext.mCameraArea[2], 0.0f);
    float bottom = std::min(scene->mContext.mCameraArea[3], 65535.0f);

    const uint8_t c = gridCode(mPos.x, mPos.y);
    const uint8_t g = gridCode(base.x, base.y);
    // Without a grid there are no cells to bound the view by.
    if ((c & kFreeCell) != kFreeCell && cw > 0.0f && ch > 0.0f) {
        const float vl = mPos.x - cw * 0.5f, vt = mPos.y - ch * 0.5f;
        const float vr = vl + cw * zoom, vb = vt + ch * zoom;
        const float x0 = std::trunc(mPos.x / cw) * cw, x1 = x0 + cw * zoom;
        const float y0 = std::trunc(mPos.y / ch) * ch, y1 = y0 + ch * zoom;
        const bool free = (g & kFreeCell) == kFreeCell;
        if (left < x0 && (base.x >= x0 || free) && probeWall(x0 - 1.0f, vt, x0 - 1.0f, vb - 1.0f, kWallLeft))
            left = x0;
        if (x1 < right && (base.x < x1 || free) && probeWall(x1, vt, x1, vb - 1.0f, kWallRight)) right = x1;
        if (y1 < bottom && (base.y < y1 || free) && probeWall(vl, y1, vr - 1.0f, y1, kWallBelow)) bottom = y1;
        if (top < y0 && (base.y >= y0 || free) && probeWall(vl, y0 - 1.0f, vr - 1.0f, y0 - 1.0f, kWallAbove))
            top = y0;

        const uint8_t area = g & kAreaMask;
        const float p0 = std::trunc(base.x / cw) * cw, p1 = p0 + cw * zoom;
        const float q0 = std::trunc(base.y / ch) * ch, q1 = q0 + ch * zoom;
        if (left < p0 && probeArea(p0 - 1.0f, vt, p0 - 1.0f, vb - 1.0f, area)) left = p0;
        if (p1 < right && probeArea(p1, vt, p1, vb - 1.0f, area)) right = p1;
        if (q1 < bottom && probeArea(vl, q1, vr - 1.0f, q1, area)) bottom = q1;
        if (top < q0 && probeArea(vl, q0 - 1.0f, vr - 1.0f, q0 - 1.0f, area)) top = q0;
    }

    // Too narrow a range keeps x on its minimum side and y on its maximum.
    if (result.x <= left + hw)
        result.x = left + hw;
    else if (result.x >= right - hw)
        result.x = right - hw;
    if (result.y >= bottom - hh)
        result.y = bottom - hh;
    else if (result.y <= top + hh)
        result.y = top + hh;
    out = result;
    mZoom = zoom;
    return c & kFreeCell;
}

void cTaskCamera::setPos(const math::Vector3& point, bool keep) {
    if (mFixedMode)
        mTargetPos = point;
    else
        mPos = point;
    if (keep) return;
    math::Vector3 target = mPos;
    calcTargetPos(target, mZoom);
    mPos = target;
    updateView({});
}

void cTaskCamera::updateView(const math::Vector3& shakeOffset) {
    // Whole units, so that the map's pixels never fall between screen pixels.
    math::Matrix view = math::multiply(
        math::translation(std::trunc(shakeOffset.x - mPos.x), std::trunc(shakeOffset.y - mPos.y), 0.0f),
        math::scaling(mZoom, mZoom, 1.0f));
    if (mRotation.x != 0.0f) view = math::multiply(view, math::rotationX(mRotation.x));
    if (mRotation.y != 0.0f) view = math::multiply(view, math::rotationY(mRotation.y));
    if (mRotation.z != 0.0f) view = math::multiply(view, math::rotationZ(mRotation.z));
    mLocalMatrix.set(view);
}

void cTaskCamera::requestShake(const cShake::Request& request) {
    cShake::Request filled = request;
    filled.mCameraPos[0] = mPos.x;
    filled.mCameraPos[1] = mPos.y;
    mShake.request(filled);
}

void cTaskCamera::startShake(const math::Vector3& amplitudes, float duration) {
    mShake.start(amplitudes, duration, 0);
}
