#pragma once
// The camera the program drivers draw with.

#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSGraEng.h"

#include <cmath>
#include <cstring>

// The root view's camera over the whole back buffer: one unit at depth 0 is
// one pixel, the origin in the middle of the picture.
inline void setBackBufferCamera(QorSceneGraph::QorPassContext& pass) {
    QorSGraEng* graphics = QorSGraEng::getInstance();
    const float width = float(graphics->getScreenWidth()), height = float(graphics->getScreenHeight());
    QorMatrix camera;
    camera.setTranslation(0.0f, 0.0f, 700.0f);
    QorMatrix projection;
    projection.setPerspectiveFovLH(2.0f * std::atan(height / 2.0f / 700.0f), width / height, 100.0f, 1900.0f);
    camera.multiply(projection);
    // Pixel centres lie on whole coordinates, as under Direct3D 9: an even
    // size moves the picture back half a pixel so texels land on pixels.
    const int32_t evenWidth = graphics->getScreenWidth() % 2 == 0,
                  evenHeight = graphics->getScreenHeight() % 2 == 0;
    camera.translate(evenWidth ? -1.0f / width : 0.0f, evenHeight ? 1.0f / height : 0.0f, 0.0f);
    pass.getProjectionMatrix() = camera;
    pass.mViewProjStale = 1;
    const float scissor[4] = {-width / 2.0f, -height / 2.0f, width, height};
    std::memcpy(pass.mScissorRect, scissor, sizeof scissor);
}
