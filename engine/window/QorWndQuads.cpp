#include "engine/window/QorWndQuads.h"

#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"

#include <algorithm>

void QorWndQuads::add(const char* image, float x, float y, float width, float height, const float color[4]) {
    QorSOSprite::QuadDesc quad;
    quad.centreX = x;
    quad.centreY = y;
    quad.width = width;
    quad.height = height;
    for (auto& corner : quad.colors) std::copy_n(color, 4, corner);
    mQuads.push_back(quad);
    QorSOSprite::PixelRect region;
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (const QorRectAllocator::QorRect* found = engine ? engine->findPartsImage(image) : nullptr)
        region = {uint32_t(found->mX), uint32_t(found->mY), uint32_t(found->mWidth),
                  uint32_t(found->mHeight)};
    mRegions.push_back(region);
}

void QorWndQuads::apply(QorSOSprite& sprite) const {
    // The regions are pointed at only now, so adding never leaves a quad
    // pointing into a moved vector.
    std::vector<QorSOSprite::QuadDesc> quads = mQuads;
    for (size_t i = 0; i < quads.size(); ++i)
        if (mRegions[i].width && mRegions[i].height) quads[i].region = &mRegions[i];
    QorSWndEng* engine = QorSWndEng::getInstance();
    sprite.setQuads(quads, engine ? engine->getPartsTextureSet() : nullptr);
}

void addToNearestGraph(QorWnd* wnd, QorSceneGraph::QorSO* object) {
    for (QorWnd* owner = wnd; owner; owner = owner->getParentWnd()) {
        if (QorSceneGraph* graph = owner->getSceneGraph()) {
            graph->addSOByPriority(object, uint32_t(wnd->getDrawPriority()));
            return;
        }
    }
}
