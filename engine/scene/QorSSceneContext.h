#pragma once
// The scene context of the current scene: its camera, its view size and the
// task roots its objects hang under. A scene keeps its own record and points
// the singleton at it while it runs; between scenes there is none.

#include "engine/core/QorJSONValue.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSingleton.h"
#include "engine/runtime/QorTask.h"
#include "engine/scene/QorSScrollEng.h"
#include "engine/scene/QorSSetEng.h"

#include <cstdint>
#include <map>

class QorObjAdjustRoot;
class QorSetLayer;
class QorVector3;
// The hit engine's record of a scene; the game defines it.
struct QorHitContext;

class QorSSceneContext : public QorTSingleton<QorSSceneContext> {
public:
    static constexpr int32_t kTaskRootCount = 32;
    // The roots the scroll map and the placement-set layers hang under.
    static constexpr int32_t kScrollRoot = 30;
    static constexpr int32_t kSetLayerRoot = 31;

    // A task root: a plain task with the parameter block its works hang under.
    class QorTaskRoot : public QorTask, public QorObjParams {};

    // The record a scene keeps.
    struct QorContext {
        QorContext();
        ~QorContext();
        QorContext(const QorContext&) = delete;
        QorContext& operator=(const QorContext&) = delete;

        // The root of the index, or null outside 0 to 31.
        QorTaskRoot* getTaskRoot(int32_t index) const;
        // Holds (or releases) root i and its works; nothing outside 0 to 31.
        void setRootSkip(int32_t index, bool skip) const;
        // Detaches every work under the roots, with their end hooks.
        void detachRootChildren();
        // The current parameter values become a fresh copy of the defaults.
        void resetParams();
        // The block the roots hang under and the view is read from; the hit
        // record's walks stop at it. Null gives back the embedded block.
        void setParentParams(QorObjParams* params);

        // What the hit, scroll and set engines serve while the scene is
        // current. The hit record is the game's, made with the context (its
        // walks stop at the camera block) and destroyed with it.
        QorHitContext* mHit = nullptr;
        void (*mHitDestroy)(QorHitContext*) = nullptr;
        QorSScrollEng::QorStage mScroll;
        QorSSetEng::QorContext mSet;
        // The local matrix is the view transform: stage coordinates times it
        // give view coordinates centred on the screen. The task roots'
        // parameter blocks hang under it.
        QorObjParams mCamera;
        // The view block in force: the embedded one, or the block of the
        // scene's camera task (see setParentParams).
        QorObjParams* mParentParams = &mCamera;
        float mViewWidth = 0.0f;
        float mViewHeight = 0.0f;
        QorTSharedPointer<QorTaskRoot> mTaskRoots[kTaskRootCount];
        // Where object sequences put their sprites and their lights.
        QorSceneGraph::SPtr mDrawList;
        QorSceneGraph::SPtr mLightList;
        // The placement-set layers created for the scene, by name hash.
        std::map<uint32_t, QorTSharedPointer<QorSetLayer>> mSetLayers;
        // The scene's parameter values as they stand, and what they start from.
        QorTSharedPointer<QorJSONValue> mParams;
        QorTSharedPointer<QorJSONValue> mDefaultParams;
    };

    QorSSceneContext();
    ~QorSSceneContext() override;

    void setContext(QorContext* context) { mContext = context; }
    QorContext* getContext() const { return mContext; }
    // Makes the context current and points the set, hit and scroll engines at
    // its records (the hit engine through the game's hook); null clears them.
    void makeCurrent(QorContext* context);
    // The current context's camera block; null between scenes.
    static QorObjParams* getCurrentCamera();
    // The current context's root of the index; null without one.
    static QorTaskRoot* getCurrentTaskRoot(int32_t index);

    // Without a current context these do nothing and answer null or 0.
    QorSceneGraph* getDrawList() const;
    QorObjParams* getRootParams(int32_t index) const;
    // Appends the task as the last child of the root, or puts it first;
    // false when it was not attached.
    bool addTask(QorTask* task, int32_t rootIndex, bool append) const;
    // The point in view space (the camera's local matrix, w divided out); the
    // point as given without a context.
    QorVector3 toView(const QorVector3& point) const;
    // How far the point lies outside the view in view space, along the
    // further axis or along one; 0 inside.
    float getOutsideDistance(const QorVector3& point) const;
    float getOutsideDistanceX(const QorVector3& point) const;
    float getOutsideDistanceY(const QorVector3& point) const;
    // Moves the collision object to the front of the context's ring.
    void addCollisionObject(QorObjAdjustRoot& node) const;

    // Ends, at their next update, the tasks under every task root of the
    // current context whose node type equals the value (the roots themselves
    // are not ended).
    void flagEntriesById(uint32_t value);

    // Brings the named set of the context's placement data to life with the
    // context's camera and view size: the layer is kept under the name's hash
    // (replacing one kept there) and runs as the last child of the set-layer
    // root. Null without a context, placement data or a set of that name.
    QorSetLayer* createSetLayer(const char* name, float appearMargin, float removeMargin);

private:
    QorContext* mContext = nullptr;
};
