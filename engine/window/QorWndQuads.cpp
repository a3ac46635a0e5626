#include "engine/window/QorWndQuads.h"

#include "engine/core/QorNameHash.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"

void QorWndQuads::add(uint32_t imageHash, float x, float y, float width, float height, const float color[4]) {
    QorSOSprite::QuadDesc quad;
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (const QorRectAllocator::QorRect* image = engine ? engine->findPartsImage(imageHash) : nullptr) {
        mRegions.push_back(
            {uint32_t(image->mX), uint32_t(image->mY), uint32_t(image->mWidth), uint32_t(image->mHeight)});
        quad.region = &mRegions.back();
    }
    quad.centreX = x;
    quad.centreY = y;
    quad.width = width;
    quad.height = height;
    for (auto& corner : quad.colors)
        for (int i = 0; i < 4; ++i) corner[i] = color[i];
    mQuads.push_back(quad);
}

void QorWndQuads::add(const char* image, float x, float y, float width, float height, const float color[4]) {
    add(calcNameHash(image), x, y, width, height, color);
}

void QorWndQuads::add(const char* image, float x, float y, float width, float height,
                      const float colors[4][4]) {
    add(calcNameHash(image), x, y, width, height, colors[0]);
    for (int k = 1; k < 4; ++k)
        for (int i = 0; i < 4; ++i) mQuads.back().colors[k][i] = colors[k][i];
}

void QorWndQuads::addFrameLines(float width, float height, const float color[4]) {
    add("QorWndPartsFace", 1.0f - width / 2.0f, 0.0f, 1.0f, height, color);
    add("QorWndPartsFace", width / 2.0f, 0.0f, 1.0f, height, color);
    add("QorWndPartsFace", 0.0f, 1.0f - height / 2.0f, width, 1.0f, color);
    add("QorWndPartsFace", 0.0f, height / 2.0f, width, 1.0f, color);
}

void QorWndQuads::applyTo(QorSOSprite& sprite) const {
    QorSWndEng* engine = QorSWndEng::getInstance();
    sprite.setQuads(mQuads, engine ? engine->getPartsTextureSet() : nullptr);
}

void addToNearestGraph(QorWnd* wnd, QorSceneGraph::QorSO* object) {
    if (QorSceneGraph* graph = wnd ? wnd->findSceneGraph() : nullptr)
        graph->addSOByPriority(object, uint32_t(wnd->getDrawPriority()));
}
