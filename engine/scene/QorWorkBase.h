#pragma once
// The engine base of every work (player, enemies, shots, effects, gimmicks,
// items, HUD elements): a task that can carry a task script, with a parameter
// block, four creation integers whose meaning is each class's, placement
// flags, the index of the scene task root it hangs under, and observers told
// when it is detached or removed for leaving the area.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/script/QorResTaskScript.h"

#include <cstdint>
#include <list>

class QorWorkBase : public QorResTaskScript::QorTaskScript, public QorObjParams {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    // Bit of mSetFlags: the placement must not simply come back.
    static constexpr uint32_t kSetFlagConsumed = 0x1;

    // An observer of a work. Events go to every handler in the order of addition.
    class QorHandler : public QorTSharedInstance<QorHandler> {
    public:
        ~QorHandler() override;
        // The set layer ends the work because it left the active area.
        virtual void onOutOfArea(QorWorkBase* work);
        // The work is taken out of the task tree while it had a parent.
        virtual void onDetach(QorWorkBase* work);
    };
    using HandlerList = std::list<QorTSharedPointer<QorHandler>>;

    QorWorkBase() : QorWorkBase(0, 0, 0, 0) {}
    QorWorkBase(int32_t a0, int32_t a1, int32_t a2, int32_t a3);
    ~QorWorkBase() override;
    QorWorkBase(const QorWorkBase&) = delete;
    // Only for works linked into no tree (no parent, no children): the values
    // are copied; links, coroutines and handlers stay each work's own.
    QorWorkBase& operator=(const QorWorkBase& other);

    // Reflection through the type info "QorWorkBase" from either base: the
    // parameter block's operations pass the whole work too.
    QOR_DECLARE_OVK_OBJECT_OPS(, override)

    // Tells the handlers when the work had a parent; the coroutines are not
    // stopped (they go with the work).
    void onDetach() override;
    // Asked by the set layer before it ends a placed work that left the area.
    virtual bool canRemoveOutOfArea();
    // The placement data of a newly created placed work, before it is linked.
    virtual void applySetData(const void* setData);

    // Game time, in frames, the work advances per step: its world time scale
    // times the application's speed.
    float getTimeScale();
    // Waits `frames` frames of the work's own time; call it with CO_CALL.
    CO_FUNC_PROTO(waitProc, float frames = 0.0f;);

    // Appends a handler (one reference) and returns its entry.
    HandlerList::iterator addHandler(QorHandler* handler);
    const HandlerList& getHandlerList() const { return mHandlerList; }
    void notifyOutOfArea();

    // Puts the work under the current scene context's task root of the index
    // (last or first) and gives it a parameter-block parent: the one given,
    // else the root's. Without a scene context only the index is kept.
    static void setLayer(QorWorkBase* work, int32_t rootIndex, QorObjParams* paramParent = nullptr,
                         bool attachLast = true);
    // Attaches the child under this work with this work's area and root index;
    // its parameter-block parent is the one given, else this work's.
    void attachChildWork(QorWorkBase* child, QorObjParams* paramParent = nullptr);

    // How far a stage position lies outside the view (the larger axis); 0 on
    // screen or without a scene context.
    static float getOffscreenDistance(const math::Vector3& position);
    static float getOffscreenDistanceX(const math::Vector3& position);
    static float getOffscreenDistanceY(const math::Vector3& position);
    // The position in view coordinates; untouched without a scene context.
    static void toViewPosition(math::Vector3& out, const math::Vector3& position);
    // The translation of the object's local matrices up to the camera.
    static void getPositionUnderCamera(QorObjParams* object, math::Vector3& out);

    // Collision attribute of the current stage map's chip under the position.
    static uint32_t getMapChipAttr(const math::Vector3& position);
    // Cells of the current stage map's layers (see QorSScrollEng::setCell).
    static int32_t setMapCell(int32_t layer, int32_t column, int32_t row, uint16_t value);
    static uint16_t getMapCell(int32_t layer, int32_t column, int32_t row);
    static void copyMapCells(int32_t layer, int32_t srcColumn, int32_t srcRow, int32_t dstColumn,
                             int32_t dstRow, int32_t width, int32_t height);

    int32_t mCreateArg0;
    int32_t mCreateArg1;
    int32_t mCreateArg2;
    int32_t mCreateArg3;
    uint32_t mSetFlags = 0;
    int32_t mRootIndex = 0;

private:
    HandlerList mHandlerList;
};

class QorOVKTypeInfo;
QorOVKTypeInfo& getOVKWorkBaseSPtrTypeInfo(); // "QorWorkBase::SPtr"
