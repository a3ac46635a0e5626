#include "engine/scene/QorSScrollEng.h"

#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorScrollCollision.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorObjAdjust.h"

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

int32_t QorSScrollEng::setCell(int32_t layer, int32_t column, int32_t row, uint16_t value) const {
    QorScrollCollision* scroll = getScroll();
    if (!scroll) return 0;
    const int32_t layers = scroll->getLayerCount();
    if (layer < 0 || layer >= layers || column < 0) return layers;
    const int32_t width = scroll->getLayerWidth(layer);
    if (column >= width || row < 0 || row >= scroll->getLayerHeight(layer)) return width;
    scroll->setCell(layer, column, row, value);
    return value;
}

uint16_t QorSScrollEng::getCell(int32_t layer, int32_t column, int32_t row) const {
    const QorScrollCollision* scroll = getScroll();
    if (!scroll || layer < 0 || layer >= scroll->getLayerCount() || column < 0 || row < 0 ||
        column >= scroll->getLayerWidth(layer) || row >= scroll->getLayerHeight(layer))
        return 0;
    return scroll->getCell(layer, column, row);
}

void QorSScrollEng::copyCells(int32_t layer, int32_t srcColumn, int32_t srcRow, int32_t dstColumn,
                              int32_t dstRow, int32_t width, int32_t height) const {
    QorScrollCollision* scroll = getScroll();
    if (!scroll || layer < 0 || layer >= scroll->getLayerCount()) return;
    // The map's block copy takes the destination first.
    scroll->copyCells(layer, dstColumn, dstRow, srcColumn, srcRow, width, height);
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

void QorSScrollEng::load(uint32_t resId) {
    if (!mStage || mStage->mResource || mStage->mContainer) return;
    QorTSharedPointer<QorSFileEng::QorResContainer> container(new QorSFileEng::QorResContainer());
    container->addKey(resId);
    mStage->mContainer = container;
    mStage->mLoadResId = resId;
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(container.get());
        files->loadQueued(true);
    }
}

QorResScroll* QorSScrollEng::getMapResource() const {
    if (!mStage) return nullptr;
    if (mStage->mResource) return mStage->mResource.get();
    if (!mStage->mContainer) return nullptr;
    QorSResPool* pool = QorSResPool::getInstance();
    return pool ? dynamic_cast<QorResScroll*>(pool->find(mStage->mLoadResId)) : nullptr;
}
