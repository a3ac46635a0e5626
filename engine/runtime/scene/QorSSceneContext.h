#pragma once
// The scene context of the current scene: its camera, its view size and the
// task roots its objects hang under. A scene keeps its own record and points
// the singleton at it while it runs; between scenes there is none.

#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSingleton.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <map>

class QorSetLayer;

class QorSSceneContext : public QorTSingleton<QorSSceneContext> {
public:
    static constexpr int32_t kTaskRootCount = 32;
    // The root the placement-set layers hang under.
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

        // The local matrix is the view transform: stage coordinates times it
        // give view coordinates centred on the screen.
        QorObjParams mCamera;
        float mViewWidth = 0.0f;
        float mViewHeight = 0.0f;
        QorTSharedPointer<QorTaskRoot> mTaskRoots[kTaskRootCount];
        // Where object sequences put their sprites and their lights.
        QorSceneGraph::SPtr mDrawList;
        QorSceneGraph::SPtr mLightList;
        // The placement-set layers created for the scene, by name hash.
        std::map<uint32_t, QorTSharedPointer<QorSetLayer>> mSetLayers;
    };

    QorSSceneContext();
    ~QorSSceneContext() override;

    void setContext(QorContext* context) { mContext = context; }
    QorContext* getContext() const { return mContext; }
    // The current context's camera block; null between scenes.
    static QorObjParams* getCurrentCamera();

    // Ends, at their next update, the tasks under every task root of the
    // current context whose node type equals the value (the roots themselves
    // are not ended).
    void flagEntriesById(uint32_t value);

    // Brings the named set of the current placement data to life with the
    // context's camera and view size: the layer is kept under the name's hash
    // (replacing one kept there) and runs as the last child of the set-layer
    // root. Null without a context, placement data or a set of that name.
    QorSetLayer* createSetLayer(const char* name, float appearMargin, float removeMargin);

private:
    QorContext* mContext = nullptr;
};
