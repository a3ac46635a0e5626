#include "engine/graphics/QorSScrollEng.h"

#include "engine/core/QorObjAdjust.h"
#include "engine/graphics/QorScrollCollision.h"

QorSScrollEng::QorStage::QorStage() : mAdjustRoot(new QorObjAdjustRoot()) {}
QorSScrollEng::QorStage::~QorStage() = default;

QorSScrollEng::QorSScrollEng() = default;
QorSScrollEng::~QorSScrollEng() = default;

QorScrollCollision* QorSScrollEng::getScroll() const {
    return mStage ? mStage->mScroll.get() : nullptr;
}

QorObjAdjustRoot* QorSScrollEng::getAdjustRoot() const {
    return mStage ? mStage->mAdjustRoot.get() : nullptr;
}

uint32_t QorSScrollEng::getChipAttr(const QorVector3& point) const {
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getChipAttr(point) : 0;
}

float QorSScrollEng::getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    found = false;
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getCeilingOffset(point, mask, found) : 0.0f;
}

float QorSScrollEng::getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    found = false;
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getFloorOffset(point, mask, found) : 0.0f;
}

float QorSScrollEng::getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    found = false;
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getLeftWallOffset(point, mask, found) : 0.0f;
}

float QorSScrollEng::getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const {
    found = false;
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getRightWallOffset(point, mask, found) : 0.0f;
}

uint32_t QorSScrollEng::getCellCode(const QorVector3& point) const {
    const QorScrollCollision* scroll = getScroll();
    return scroll ? scroll->getCellCode(point) : 0;
}

QorObjAdjust* QorSScrollEng::findPushOutX(const cActWork* asker, const math::Vector3& position,
                                          const math::Vector2& size, float offset, uint32_t mask, float& push,
                                          float& relative, const QorObjAdjust* after) const {
    QorObjAdjustRoot* root = getAdjustRoot();
    return root ? root->findPushOutX(asker, position, size, offset, mask, push, relative, after) : nullptr;
}

QorObjAdjust* QorSScrollEng::findPushOutY(const cActWork* asker, const math::Vector3& position,
                                          const math::Vector2& size, float offset, uint32_t mask, float& push,
                                          float& relative, const QorObjAdjust* after) const {
    QorObjAdjustRoot* root = getAdjustRoot();
    return root ? root->findPushOutY(asker, position, size, offset, mask, push, relative, after) : nullptr;
}
