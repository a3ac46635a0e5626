#include "engine/window/QorWndHandler.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"

#include <algorithm>
#include <vector>

namespace {

// Position and size of one axis in a parent of the given size.
void layOutAxis(const QorWnd::QorAxisLayout& axis, float parentSize, float& size, float& position) {
    if (axis.stretch) {
        size = std::max(0.0f, parentSize - axis.margins[0] - axis.margins[1]);
        position = (axis.margins[0] - axis.margins[1]) / 2.0f;
        return;
    }
    switch (axis.align) {
    case QorWnd::kAlignLow:
        position = size / 2.0f - parentSize / 2.0f + axis.offset;
        break;
    case QorWnd::kAlignCentre:
        position = axis.offset;
        break;
    case QorWnd::kAlignHigh:
        position = parentSize / 2.0f - size / 2.0f - axis.offset;
        break;
    default:
        break;
    }
}

} // namespace

QorWndHandler::QorWndHandler() = default;
QorWndHandler::~QorWndHandler() = default;

void QorWndHandler::hitTest(QorWnd* wnd, float x, float y, intptr_t, QorWnd*& found) {
    const QorWnd::QorRect& clip = wnd->mClipRect;
    if (wnd->isShownInWorld() && clip.left <= x && x <= clip.right && clip.bottom <= y && y <= clip.top)
        found = wnd;
}

void QorWndHandler::onUpdate(QorWnd* wnd) {
    if (const QorWnd* parent = wnd->getParentWnd()) {
        wnd->mBound = parent->mBound;
    } else {
        float width = 0.0f, height = 0.0f;
        QorSWndEng::getBackBufferSize(width, height);
        wnd->mBound = {-width / 2.0f, -height / 2.0f, width / 2.0f, height / 2.0f};
    }
    const QorWnd::QorRect screen = wnd->getScreenRect();
    const QorWnd::QorRect& bound = wnd->mBound;
    wnd->mClipRect = {std::max(screen.left, bound.left), std::max(screen.bottom, bound.bottom),
                      std::min(screen.right, bound.right), std::min(screen.top, bound.top)};
}

void QorWndHandler::onLayout(QorWnd* wnd) {
    const QorWnd* parent = wnd->getParentWnd();
    if (!parent) return;
    float x = wnd->getX(), y = wnd->getY();
    float width = wnd->getSize().width, height = wnd->getSize().height;
    layOutAxis(wnd->mHorizontal, parent->getSize().width, width, x);
    layOutAxis(wnd->mVertical, parent->getSize().height, height, y);
    wnd->setRect(x, y, width, height);
}

void QorWndHandler::onMouseLeave(QorWnd*, const PointerEvent&, const float*) {
    if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(0);
}

void QorWndHandler::onResize(QorWnd* wnd) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    QorSGraEng::QorTextureSet* set = engine ? engine->getPartsTextureSet() : nullptr;
    std::vector<QorSOSprite::QuadDesc> quads;
    QorSOSprite::PixelRect region;
    if (!wnd->mFaceName.isEmpty()) {
        QorSOSprite::QuadDesc quad;
        const QorRectAllocator::QorRect* image =
            engine ? engine->findPartsImage(wnd->mFaceName.getHash()) : nullptr;
        if (image) {
            region = {uint32_t(image->mX), uint32_t(image->mY), uint32_t(image->mWidth),
                      uint32_t(image->mHeight)};
            quad.region = &region;
        }
        quad.width = wnd->getSize().width;
        quad.height = wnd->getSize().height;
        for (auto& corner : quad.colors) std::copy(wnd->mFaceColor, wnd->mFaceColor + 4, corner);
        quads.push_back(quad);
    }
    wnd->getFaceSprite()->setQuads(quads, set);
}

void QorWndHandler::onDraw(QorWnd* wnd) {
    if (QorSceneGraph* graph = wnd->findSceneGraph())
        graph->addSOByPriority(wnd->getFaceSprite(), uint32_t(wnd->getDrawPriority()));
}
