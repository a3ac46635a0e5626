#include "engine/runtime/QorFrameRenderer.h"

namespace {
QorFrameRenderer* gCurrent = nullptr;
} // namespace

QorFrameRenderer* QorFrameRenderer::getCurrent() {
    return gCurrent;
}

void QorFrameRenderer::setCurrent(QorFrameRenderer* renderer) {
    gCurrent = renderer;
}
