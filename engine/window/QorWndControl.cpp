#include "engine/window/QorWndControl.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"

#include <algorithm>

namespace QorWndControl {

void setLight(QorWnd& wnd, float value) {
    wnd.mAddColor.r = wnd.mAddColor.g = wnd.mAddColor.b = value;
}

bool hitCheck(QorWnd& wnd, bool enabled, const float* localPos) {
    const float halfWidth = wnd.getSize().width / 2.0f + kHitTolerance;
    const float halfHeight = wnd.getSize().height / 2.0f + kHitTolerance;
    const float x = localPos[0], y = localPos[1];
    const bool hit = enabled && -halfWidth <= x && x <= halfWidth && -halfHeight <= y && y <= halfHeight;
    setLight(wnd, hit ? kPressedLight : 0.0f);
    return hit;
}

void stepLook(QorWnd& wnd, bool hover, bool pressed, bool enabled) {
    if (!hover && !pressed) {
        QorColor& add = wnd.mAddColor;
        add.r = std::max(0.0f, add.r - kFadeStep);
        add.g = std::max(0.0f, add.g - kFadeStep);
        add.b = std::max(0.0f, add.b - kFadeStep);
    }
    if (enabled) {
        wnd.mModColor = {1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        wnd.mModColor = {0.6f, 0.6f, 0.6f, 1.0f};
        wnd.mAddColor = {};
    }
}

void addFaceAndCaption(const QorWnd& wnd, QorSceneGraph* graph, QorSOSprite* face, QorSOSprite* caption) {
    if (!graph) return;
    graph->addSOByPriority(face, uint32_t(wnd.mDrawPriority));
    graph->addSOByPriority(caption, uint32_t(wnd.mDrawPriority + 1));
}

} // namespace QorWndControl
