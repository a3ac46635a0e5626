#include "game/hit/HitRectSet.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjSeqHitRect.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/window/QorSWndEng.h"

namespace {

void appendBody(std::vector<QorSHitEng::QorHitBody>& bodies, const HitRectList& list, QorObjParams* node) {
    if (list.empty()) return;
    QorSHitEng::QorHitBody& body = bodies.emplace_back();
    body.node = node;
    body.count = list.size();
    body.rects = list.data();
}

// The sprite follows its node's transform but keeps its own colours,
// visibility and speed.
constexpr uint16_t kDebugInheritMask = 0xFF87;

constexpr float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kGreen[4] = {0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

bool isHitDisplayOn() {
    return QorObjSeqHitRectDisplay::isAnyOn();
}
bool isHitDisplayOn1() {
    return QorObjSeqHitRectDisplay::isList1On();
}
bool isHitDisplayOn2() {
    return QorObjSeqHitRectDisplay::isList2On();
}
void setHitDisplay(bool on) {
    QorObjSeqHitRectDisplay::setAll(on);
}

HitRectSet::HitRectSet() : mDebugSprite(new QorSOSprite) {}

HitRectSet::~HitRectSet() = default;

void HitRectSet::apply(QorSHitEng::QorHitParams& record, QorObjParams* node) {
    appendBody(record.mAttackBodies, mAttack, node);
    appendBody(record.mDefenseBodies, mDefense, node);
}

void HitRectSet::appendBars(std::vector<QorSOSprite::QuadDesc>& quads, const HitRectList& list,
                            const QorSOSprite::PixelRect* region, const float color[4]) {
    for (const HitRect& rect : list.getRects()) {
        const float cx = static_cast<float>(rect.centerX);
        const float cy = static_cast<float>(rect.centerY);
        const float w = static_cast<float>(rect.width);
        const float h = static_cast<float>(rect.height);
        const float bars[4][4] = {{cx - w * 0.5f, cy, 1.0f, h},
                                  {cx + w * 0.5f, cy, 1.0f, h},
                                  {cx, cy - h * 0.5f, w, 1.0f},
                                  {cx, cy + h * 0.5f, w, 1.0f}};
        for (const auto& bar : bars) {
            QorSOSprite::QuadDesc& quad = quads.emplace_back();
            quad.region = region;
            quad.centreX = bar[0];
            quad.centreY = bar[1];
            quad.width = bar[2];
            quad.height = bar[3];
            for (auto& corner : quad.colors)
                for (int i = 0; i < 4; ++i) corner[i] = color[i];
        }
    }
}

void HitRectSet::updateDebugDisplay(QorObjParams* node) {
    const QorSSceneContext* scenes = QorSSceneContext::getInstance();
    QorSceneGraph* drawList = scenes ? scenes->getDrawList() : nullptr;
    if (!isHitDisplayOn() || !drawList) {
        mDebugSprite->unlink();
        return;
    }
    mDebugSprite->mParentParams = node;
    mDebugSprite->mInheritFlags &= kDebugInheritMask;
    QorSWndEng* windows = QorSWndEng::getInstance();
    QorSOSprite::PixelRect region;
    const QorRectAllocator::QorRect* image =
        windows ? windows->findPartsImage(calcNameHash("QorWndPartsFace")) : nullptr;
    if (image)
        region = {static_cast<uint32_t>(image->mX), static_cast<uint32_t>(image->mY),
                  static_cast<uint32_t>(image->mWidth), static_cast<uint32_t>(image->mHeight)};
    std::vector<QorSOSprite::QuadDesc> quads;
    appendBars(quads, mAttack, image ? &region : nullptr, kRed);
    appendBars(quads, mDefense, image ? &region : nullptr, kGreen);
    mDebugSprite->setQuads(quads, windows ? windows->getPartsTextureSet() : nullptr);
    drawList->addSOByPriority(mDebugSprite.get(), kDebugPriority);
}
