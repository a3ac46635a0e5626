#pragma once
// The scroll-map engine. It serves the running scene's stage: the scroll map
// and the ring of solid boxes the collision probes read.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorObjAdjust;
class QorObjAdjustRoot;
class QorResScroll;
class cActWork;
class QorScrollCollision;
class QorVector3;
namespace math {
struct Vector2;
struct Vector3;
} // namespace math

class QorSScrollEng : public QorTSingleton<QorSScrollEng> {
public:
    // The stage record a scene keeps and points the engine at.
    struct QorStage {
        QorStage();
        ~QorStage();
        QorStage(const QorStage&) = delete;
        QorStage& operator=(const QorStage&) = delete;
        QorTSharedPointer<QorScrollCollision> mScroll;
        // The map resource once taken, and the load that brings it.
        QorTSharedPointer<QorResScroll> mResource;
        QorTSharedPointer<QorSFileEng::QorResContainer> mContainer;
        uint32_t mLoadResId = 0;
        // A new empty ring comes with the record.
        QorTSharedPointer<QorObjAdjustRoot> mAdjustRoot;
    };

    QorSScrollEng();
    ~QorSScrollEng() override;

    void setStage(QorStage* stage) { mStage = stage; }
    QorStage* getStage() const { return mStage; }
    // The current stage's map and box ring; null without them.
    QorScrollCollision* getScroll() const;
    QorObjAdjustRoot* getAdjustRoot() const;

    // The map's queries; without a map they answer 0 and not found.
    uint32_t getChipAttr(const QorVector3& point) const;
    float getCeilingOffset(const QorVector3& point, uint32_t mask, bool& found) const;
    float getFloorOffset(const QorVector3& point, uint32_t mask, bool& found) const;
    float getLeftWallOffset(const QorVector3& point, uint32_t mask, bool& found) const;
    float getRightWallOffset(const QorVector3& point, uint32_t mask, bool& found) const;
    uint32_t getCellCode(const QorVector3& point) const;

    // Cells of the current map's layers. setCell answers the layer count for
    // a layer past the map's or a negative column, the layer's width for a
    // cell outside the layer, else the value stored; 0 without a map.
    int32_t setCell(int32_t layer, int32_t column, int32_t row, uint16_t value) const;
    // 0 outside the layers or the layer.
    uint16_t getCell(int32_t layer, int32_t column, int32_t row) const;
    void copyCells(int32_t layer, int32_t srcColumn, int32_t srcRow, int32_t dstColumn, int32_t dstRow,
                   int32_t width, int32_t height) const;

    // The stage ring's box searches (QorObjAdjustRoot::findPushOutX and Y);
    // null without a stage.
    QorObjAdjust* findPushOutX(const cActWork* asker, const math::Vector3& position,
                               const math::Vector2& size, float offset, uint32_t mask, float& push,
                               float& relative, const QorObjAdjust* after = nullptr) const;
    QorObjAdjust* findPushOutY(const cActWork* asker, const math::Vector3& position,
                               const math::Vector2& size, float offset, uint32_t mask, float& push,
                               float& relative, const QorObjAdjust* after = nullptr) const;

    // Starts loading the current stage's map resource through the file engine
    // (asynchronously: poll the file engine) unless a map resource or a load is
    // already there.
    void load(uint32_t resId);
    // The stage's map resource: the one held, else, after a load, the scroll
    // resource the pool holds under the loaded id. Null without one.
    QorResScroll* getMapResource() const;

private:
    QorStage* mStage = nullptr;
};
