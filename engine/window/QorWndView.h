#pragma once
// A window that owns a scene graph and draws it through a pass list; the
// window engine's root view covers the back buffer.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/window/QorWnd.h"

class QorWndView : public QorWnd, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<QorWndView>;

    // Builds the graph and its pass list from the rendering pass
    // "RenderingPassKRVEDefault"; without that resource the list has no
    // passes. The parent is null for the root view.
    explicit QorWndView(QorWnd* parent);
    ~QorWndView() override;

    QorSceneGraph* getSceneGraph() const { return mSceneGraph.get(); }
    QorSceneGraph::QorSOPassList* getPassList() const { return mPassList.get(); }
    // The pass "Diffuse" of the pass list, or null.
    QorSceneGraph::QorPassContext* getPassContext() const { return mPassContext.get(); }

private:
    QorSceneGraph::SPtr mSceneGraph;
    QorTSharedPointer<QorSceneGraph::QorPassContext> mPassContext;
    QorTSharedPointer<QorSceneGraph::QorSOPassList> mPassList;
};
