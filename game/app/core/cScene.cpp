#include "game/app/core/cScene.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/app/core/cTaskCamera.h"

QorOVKTypeInfo* cScene::getOVKTypeInfo() const {
    return QorTask::getOVKTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(cScene)

QorTask* cScene::findTask(const QorDTI*, int32_t) {
    return nullptr;
}

namespace {

constexpr float kHalfViewWidth = 240.0f;
constexpr float kHalfViewHeight = 135.0f;

} // namespace

uint32_t cScene::getViewWidth() {
    return 480u + mViewExtraWidth;
}

void cScene::getCameraPos(math::Vector3& out) const {
    out = mCamera ? mCamera->mPos : math::Vector3{};
}

float cScene::getCameraX() const {
    return mCamera ? mCamera->mPos.x : 0.0f;
}

float cScene::getCameraY() const {
    return mCamera ? mCamera->mPos.y : 0.0f;
}

math::Vector2 cScene::getViewLeft() const {
    return {getCameraX() - kHalfViewWidth, getCameraY()};
}

math::Vector2 cScene::getViewRight() const {
    return {getCameraX() + kHalfViewWidth, getCameraY()};
}

float cScene::getViewTop() const {
    return getCameraY() - kHalfViewHeight;
}

float cScene::getViewBottom() const {
    return getCameraY() + kHalfViewHeight;
}

bool cScene::isPosInView(const math::Vector2& point) const {
    const float x = getCameraX(), y = getCameraY();
    return x - kHalfViewWidth <= point.x && point.x <= x + kHalfViewWidth && y - kHalfViewHeight <= point.y &&
           point.y <= y + kHalfViewHeight;
}

bool cScene::isXRangeInView(float x, int32_t width) const {
    const float hw = float(width >> 1), camera = getCameraX();
    return !(camera - kHalfViewWidth > x + hw || x - hw > camera + kHalfViewWidth);
}

bool cScene::isYRangeInView(float y, int32_t height) const {
    const float hh = float(height >> 1), camera = getCameraY();
    return !(camera - kHalfViewHeight > y + hh || y - hh > camera + kHalfViewHeight);
}

bool cScene::isRectInView(const math::Vector2& centre, int32_t width, int32_t height) {
    return isXRangeInView(centre.x, width) && isYRangeInView(centre.y, height);
}

bool cScene::isXInView(float x) const {
    const float camera = getCameraX();
    return camera - kHalfViewWidth <= x - 16.0f && x + 16.0f <= camera + kHalfViewWidth;
}

bool cScene::isYInView(float y) const {
    const float camera = getCameraY();
    return camera - kHalfViewHeight <= y - 4.0f && y + 4.0f <= camera + kHalfViewHeight;
}
