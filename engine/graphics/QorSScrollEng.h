#pragma once
// The scroll-map engine. It serves the running scene's stage: the scroll map
// and the ring of solid boxes the collision probes read.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorObjAdjustRoot;
class QorScrollCollision;
struct QorVector3;

class QorSScrollEng : public QorTSingleton<QorSScrollEng> {
public:
    // The stage record a scene keeps and points the engine at.
    struct QorStage {
        QorStage();
        ~QorStage();
        QorStage(const QorStage&) = delete;
        QorStage& operator=(const QorStage&) = delete;
        QorTSharedPointer<QorScrollCollision> mScroll;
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

private:
    QorStage* mStage = nullptr;
};
