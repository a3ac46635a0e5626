#pragma once
// The scene manager: a task under the application's main view that keeps the
// stack of scene entries (class, parameter record, scene). Each scene runs as
// a child task of the manager; only the top entry's scene runs, the ones
// below are held (skipped by the walk) or ended with their entries kept so
// that they can be built again from class and record.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"

#include <memory>
#include <vector>

class QorDTI;
class QorObjParams;
class QorWnd;
class cApplication;
class cScene;

// The base of the records a scene hands to the next one.
class cSceneParams {
public:
    virtual ~cSceneParams() = default;
};

class cSceneManager : public QorTask {
public:
    struct Entry {
        const QorDTI* mClass = nullptr;
        std::shared_ptr<cSceneParams> mParams;
        QorTWeakPointer<cScene> mScene;
    };

    cSceneManager(cApplication* application, QorWnd* view, QorObjParams* viewParams);
    ~cSceneManager() override;

    // Puts a new scene of the class on top; the scene below is ended (its
    // entry stays) when `endCurrent` is set, otherwise held. False, with the
    // stack unchanged, when the class makes no scene.
    bool pushScene(const QorDTI* sceneClass, std::shared_ptr<cSceneParams> params, bool endCurrent);

    const std::vector<Entry>& getEntries() const { return mEntries; }
    cApplication* getApplication() const { return mApplication; }
    QorWnd* getView() const { return mView; }
    QorObjParams* getViewParams() const { return mViewParams; }

    // The running special-skill cut-in, a child of the manager.
    QorTWeakPointer<QorTask> mCutIn;

private:
    cApplication* mApplication;
    QorWnd* mView;
    QorObjParams* mViewParams;
    std::vector<Entry> mEntries;
};
