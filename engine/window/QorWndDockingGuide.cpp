#include "engine/window/QorWndDockingGuide.h"

#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

#include <cmath>

namespace {

constexpr float kBlue[4] = {0.0f, 0.476f, 0.796f, 1.0f};
constexpr float kGrey[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr float kPreview[4] = {0.0f, 0.476f, 0.796f, 0.3f};
// Drawn after every window.
constexpr uint32_t kGuidePriority = uint32_t(-2);

class QorWndGuideHandler : public QorWnd::QorHandler {
public:
    void onHandlerAdded(QorWnd* wnd) override {
        mSprite = QorTSharedPointer<QorSOSprite>(new QorSOSprite());
        mSprite->mParentParams = wnd;
    }
    // Runs after the window's own test and takes its hit back.
    void hitTest(QorWnd*, float, float, intptr_t, QorWnd*& found) override { found = nullptr; }
    void onResize(QorWnd* wnd) override;
    // Only while shown: a hidden guide puts nothing into the graph.
    void onDraw(QorWnd* wnd) override {
        if (!mSprite || !wnd->isShownInWorld()) return;
        if (QorSceneGraph* graph = wnd->findSceneGraph())
            graph->addSOByPriority(mSprite.get(), kGuidePriority);
    }

    QorTSharedPointer<QorSOSprite> mSprite;
};

void QorWndGuideHandler::onResize(QorWnd* wnd) {
    auto* guide = dynamic_cast<QorWndDockingGuide*>(wnd);
    if (!guide || !mSprite) return;
    const float w = guide->getSize().width, h = guide->getSize().height;
    QorWndQuads quads;
    switch (guide->getDropZone()) {
    case QorWndDockingGuide::kZoneCentre:
        quads.add("QorWndPartsFace", 0.0f, 0.0f, w, h, kPreview);
        break;
    case QorWndDockingGuide::kZoneLeft:
        quads.add("QorWndPartsFace", -w / 4.0f, 0.0f, w / 2.0f, h, kPreview);
        break;
    case QorWndDockingGuide::kZoneRight:
        quads.add("QorWndPartsFace", w / 4.0f, 0.0f, w / 2.0f, h, kPreview);
        break;
    case QorWndDockingGuide::kZoneBottom:
        quads.add("QorWndPartsFace", 0.0f, -h / 4.0f, w, h / 2.0f, kPreview);
        break;
    case QorWndDockingGuide::kZoneTop:
        quads.add("QorWndPartsFace", 0.0f, h / 4.0f, w, h / 2.0f, kPreview);
        break;
    default:
        break;
    }
    // Centre, left, right, bottom, top; the side icons carry a line where the split would be.
    struct Icon {
        float x, y;
        float lineWidth, lineHeight;
    };
    static constexpr Icon kIcons[5] = {
        {0.0f, 0.0f, 0.0f, 0.0f},    {-64.0f, 0.0f, 2.0f, 36.0f}, {64.0f, 0.0f, 2.0f, 36.0f},
        {0.0f, -64.0f, 44.0f, 2.0f}, {0.0f, 64.0f, 44.0f, 2.0f},
    };
    for (const Icon& icon : kIcons) {
        quads.add("QorWndPartsFace", icon.x, icon.y, 44.0f, 36.0f, kBlue);
        quads.add("QorWndPartsFace", icon.x, icon.y - 2.0f, 40.0f, 28.0f, kGrey);
        if (icon.lineWidth > 0.0f) {
            // Side lines run through the box's centre, top and bottom ones through the inner box's.
            const float lineY = icon.lineHeight == 2.0f ? icon.y - 2.0f : icon.y;
            quads.add("QorWndPartsFace", icon.x, lineY, icon.lineWidth, icon.lineHeight, kBlue);
        }
    }
    quads.applyTo(*mSprite);
}

} // namespace

QorWndDockingGuide::QorWndDockingGuide(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorWndGuideHandler());
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
}

QorWndDockingGuide::~QorWndDockingGuide() = default;

int32_t QorWndDockingGuide::getDropZone() const {
    const float x = mMouseOffset[0], y = mMouseOffset[1];
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (ax <= 22.0f && ay <= 18.0f) return kZoneCentre;
    if (-86.0f <= x && x <= -42.0f && ay <= 18.0f) return kZoneLeft;
    if (42.0f <= x && x <= 86.0f && ay <= 18.0f) return kZoneRight;
    if (ax <= 22.0f && -82.0f <= y && y <= -46.0f) return kZoneBottom;
    if (ax <= 22.0f && 46.0f <= y && y <= 82.0f) return kZoneTop;
    return kZoneNone;
}
