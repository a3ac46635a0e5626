#pragma once
// The scene context of the current scene: its camera, its view size and the
// task roots its objects hang under. A scene keeps its own record and points
// the singleton at it while it runs; between scenes there is none.

#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSingleton.h"

class QorSSceneContext : public QorTSingleton<QorSSceneContext> {
public:
    // The record a scene keeps.
    struct QorContext {
        // The local matrix is the view transform: stage coordinates times it
        // give view coordinates centred on the screen.
        QorObjParams mCamera;
        float mViewWidth = 0.0f;
        float mViewHeight = 0.0f;
    };

    QorSSceneContext();
    ~QorSSceneContext() override;

    void setContext(QorContext* context) { mContext = context; }
    QorContext* getContext() const { return mContext; }
    // The current context's camera block; null between scenes.
    static QorObjParams* getCurrentCamera();

private:
    QorContext* mContext = nullptr;
};
