#include "engine/runtime/QorFrameRenderer.h"

namespace {
QorFrameRenderer* gCurrent = nullptr;
QorFrameRenderer::DrawFn gViewDrawing = nullptr;
} // namespace

QorFrameRenderer* QorFrameRenderer::getCurrent() {
    return gCurrent;
}

void QorFrameRenderer::setCurrent(QorFrameRenderer* renderer) {
    gCurrent = renderer;
}

QorFrameRenderer::DrawFn QorFrameRenderer::getViewDrawing() {
    return gViewDrawing;
}

void QorFrameRenderer::setViewDrawing(DrawFn draw) {
    gViewDrawing = draw;
}
