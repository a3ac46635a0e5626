#include "engine/window/QorWndView.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/resource/QorSResPool.h"

QorWndView::QorWndView(QorWnd* parent) : mSceneGraph(new QorSceneGraph) {
    (void)parent;
    QorTSharedPointer<QorSceneGraph::QorResRenderingPass> renderingPass;
    {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        renderingPass = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(
            pool ? pool->find(calcNameHash("RenderingPassKRVEDefault")) : nullptr);
    }
    mPassList = createSOPassList(renderingPass.get(), nullptr, nullptr, mSceneGraph.get());
    mPassList->mParentParams = this;
    mPassContext = mPassList->findPassContext(calcNameHash("Diffuse"));
}

// The pass list, then the pass, then the window.
QorWndView::~QorWndView() {
    mPassList.reset();
    mPassContext.reset();
}
