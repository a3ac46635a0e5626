#include "engine/window/QorSWndEng.h"

#include "engine/core/QorSync.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/runtime/QorFrameRenderer.h"
#include "engine/window/QorWndView.h"

namespace {

void drawRootView() {
    QorSWndEng* windows = QorSWndEng::getInstance();
    QorSSceneGraphEng* sceneGraph = QorSSceneGraphEng::getInstance();
    QorWndView* view = windows ? windows->getRootView() : nullptr;
    if (view && sceneGraph) sceneGraph->drawObject(view->getPassList());
}

} // namespace

QorSWndEng::QorSWndEng() = default;

QorSWndEng::~QorSWndEng() {
    if (QorFrameRenderer::getViewDrawing() == &drawRootView) QorFrameRenderer::setViewDrawing(nullptr);
    mRootView.reset();
}

QorCriticalSection& QorSWndEng::getLock() {
    static QorCriticalSection lock;
    return lock;
}

void QorSWndEng::start() {
    if (!mRootView) mRootView = new QorWndView(nullptr);
    QorFrameRenderer::setViewDrawing(&drawRootView);
}
