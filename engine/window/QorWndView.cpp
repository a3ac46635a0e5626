#include "engine/window/QorWndView.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/dx9/QorDX9Backend.h"
#include "engine/resource/QorSResPool.h"
#include "engine/window/QorSWndEng.h"

#include <algorithm>
#include <cmath>

namespace {

// The camera stands this far in front of the plane z = 0.
constexpr float kCameraDistance = 700.0f;

} // namespace

QorWndView::QorWndView(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorWndViewHandler());
    QorTSharedPointer<QorSceneGraph::QorResRenderingPass> renderingPass;
    {
        QorSharedInstanceLock lock;
        QorSResPool* pool = QorSResPool::getInstance();
        renderingPass = dynamic_cast<QorSceneGraph::QorResRenderingPass*>(
            pool ? pool->find(calcNameHash("RenderingPassKRVEDefault")) : nullptr);
    }
    mSceneGraph = new QorSceneGraph();
    mPassList = createSOPassList(renderingPass.get(), nullptr, nullptr, mSceneGraph.get());
    mPassList->mParentParams = this;
    mPassContext = mPassList->findPassContext(calcNameHash("Diffuse"));
    if (mPassContext) {
        QorSWndEng* engine = QorSWndEng::getInstance();
        static constexpr float kViewClear[4] = {0.11f, 0.11f, 0.13f, 1.0f};
        std::copy_n(engine ? engine->getThemeColor(8) : kViewClear, 4, mPassContext->mClearColor);
    }
}

// The pass list, then the pass, then the window.
QorWndView::~QorWndView() {
    mPassList.reset();
    mPassContext.reset();
}

QorMatrix QorWndView::composeViewProjection(const QorViewGeometry& g, PixelCentres rule) {
    QorMatrix m;
    m.setTranslation(-g.centreX, -g.centreY, kCameraDistance);
    QorMatrix projection;
    projection.setPerspectiveFovLH(2.0f * std::atan(g.height / 2.0f / kCameraDistance), g.width / g.height,
                                   100.0f, 1900.0f);
    m.multiply(projection);
    m.scale(g.width / g.targetWidth, g.height / g.targetHeight, 1.0f);
    m.translate(2.0f * g.centreX / g.targetWidth, 2.0f * g.centreY / g.targetHeight, 0.0f);
    const bool evenWidth = std::fmod(g.targetWidth, 2.0f) == 0.0f;
    const bool evenHeight = std::fmod(g.targetHeight, 2.0f) == 0.0f;
    float dx = 0.0f, dy = 0.0f;
    if (rule == PixelCentres::kWhole) {
        if (evenWidth) dx = -1.0f / g.backBufferWidth;
        if (evenHeight) dy = 1.0f / g.backBufferHeight;
    } else {
        if (!evenWidth) dx = -1.0f / g.backBufferWidth;
        if (!evenHeight) dy = -1.0f / g.backBufferHeight;
    }
    m.translate(dx, dy, 0.0f);
    return m;
}

QorWndView::PixelCentres QorWndView::getDevicePixelCentres() {
    QorDX9Backend* backend = QorDX9Backend::getActive();
    const platform::GraphicsDevice* device = backend ? backend->device() : nullptr;
    return !device || device->hasWholePixelCentres() ? PixelCentres::kWhole : PixelCentres::kHalf;
}

void QorWndViewHandler::onUpdate(QorWnd* wnd) {
    auto* view = dynamic_cast<QorWndView*>(wnd);
    if (!view) return;
    QorWnd::QorRect rect = view->getScreenRect();
    if (const QorWnd* parent = view->getParentWnd()) {
        const QorWnd::QorRect& bound = parent->mBound;
        rect = {std::max(rect.left, bound.left), std::max(rect.bottom, bound.bottom),
                std::min(rect.right, bound.right), std::min(rect.top, bound.top)};
    }
    view->mBound = rect;
    view->mClipRect = rect;

    QorSceneGraph::QorPassContext* pass = view->getPassContext();
    if (!pass) return;
    QorWndView::QorViewGeometry g{};
    const QorMatrix world = view->getWorldTransform();
    g.centreX = world.get(3, 0);
    g.centreY = world.get(3, 1);
    g.width = view->getSize().width;
    g.height = view->getSize().height;
    QorSWndEng::getBackBufferSize(g.backBufferWidth, g.backBufferHeight);
    g.targetWidth = g.backBufferWidth;
    g.targetHeight = g.backBufferHeight;
    if (const QorSGraEng::QorResRTarget* target = pass->mColorTarget.get()) {
        g.targetWidth = float(target->mWidth);
        g.targetHeight = float(target->mHeight);
    }
    // A view or target without area has no camera; the last one stays.
    if (!(g.width > 0.0f && g.height > 0.0f && g.targetWidth > 0.0f && g.targetHeight > 0.0f &&
          g.backBufferWidth > 0.0f && g.backBufferHeight > 0.0f))
        return;
    pass->getProjectionMatrix() = QorWndView::composeViewProjection(g, QorWndView::getDevicePixelCentres());
    pass->mViewProjStale = 1;
    const float viewport[4] = {rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom};
    std::copy_n(viewport, 4, pass->mScissorRect);
}

void QorWndViewHandler::onDraw(QorWnd* wnd) {
    auto* view = dynamic_cast<QorWndView*>(wnd);
    if (!view) return;
    for (QorWnd* owner = view->getParentWnd(); owner; owner = owner->getParentWnd()) {
        if (QorSceneGraph* graph = owner->getSceneGraph()) {
            graph->addSOByPriority(view->getPassList(), uint32_t(view->getDrawPriority()));
            return;
        }
    }
}
