#pragma once
// A window that owns a scene graph and draws it through a pass list: the
// windows below it draw into its graph, and it clips them at its edges. Its
// camera shows one unit at depth 0 as one pixel. The window engine's root
// view covers the back buffer; a view inside another view puts its pass list
// into that view's graph.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

class QorWndView : public QorWnd {
public:
    using SPtr = QorTSharedPointer<QorWndView>;

    // Where a device puts pixel centres: on whole coordinates (Direct3D 9,
    // and our OpenGL device, which reproduces it) or half a pixel in.
    enum class PixelCentres { kWhole, kHalf };
    // What the camera of a view depends on: its centre on the screen and its
    // size, the size of the target it draws into and of the back buffer.
    struct QorViewGeometry {
        float centreX, centreY;
        float width, height;
        float targetWidth, targetHeight;
        float backBufferWidth, backBufferHeight;
    };

    // Builds the graph and its pass list from the rendering pass
    // "RenderingPassKRVEDefault"; without that resource the list has no
    // passes. Null makes it a child of the root view.
    explicit QorWndView(QorWnd* parent);
    ~QorWndView() override;

    QorSceneGraph::QorSOPassList* getPassList() const { return mPassList.get(); }
    // The pass "Diffuse" of the pass list, or null: the view then sets no camera.
    QorSceneGraph::QorPassContext* getPassContext() const { return mPassContext.get(); }

    // Camera, perspective, the fit of the view into its target, and the
    // correction that puts texels on pixels under the device's rule.
    static QorMatrix composeViewProjection(const QorViewGeometry& g, PixelCentres rule);
    // The rule of the running graphics device (whole centres without one).
    static PixelCentres getDevicePixelCentres();

private:
    QorTSharedPointer<QorSceneGraph::QorPassContext> mPassContext;
    QorTSharedPointer<QorSceneGraph::QorSOPassList> mPassList;
};

// The view's own handler, after the window's: camera, bound and clip each
// frame, and the pass list's place in the enclosing view.
class QorWndViewHandler : public QorWnd::QorHandler {
public:
    void onUpdate(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
};
