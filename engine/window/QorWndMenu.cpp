#include "engine/window/QorWndMenu.h"

#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCaptionMargin = 12.0f;
constexpr float kBarPadding = 4.0f;
constexpr float kListPadX = 40.0f;
constexpr float kListPadY = 20.0f;
constexpr float kGlowFade = 0.01f;
constexpr int32_t kBarColor = 1;
constexpr int32_t kGlowColor = 5;
constexpr int32_t kOpenColor = 10;

const float* menuThemeColor(int32_t index) {
    static constexpr float kFallback[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : kFallback;
}

void setColor(QorColor& color, const float* c) {
    color = {c[0], c[1], c[2], c[3]};
}

float captionX(const QorWndMenu::QorEntry& entry) {
    return entry.captionSprite->mSprite->mLocalMatrix.get(3, 0);
}

float captionY(const QorWndMenu::QorEntry& entry) {
    return entry.captionSprite->mSprite->mLocalMatrix.get(3, 1);
}

class QorWndMenuHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) bar->layOut();
    }
    void onDraw(QorWnd* wnd) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) bar->render();
    }
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override {
        auto* bar = dynamic_cast<QorWndMenu*>(wnd);
        if (!bar) return;
        keepPointer(*bar, event);
        if (QorWndMenu::QorEntry* entry = bar->entryAt(localPos[0])) bar->openEntry(entry);
    }
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override {
        auto* bar = dynamic_cast<QorWndMenu*>(wnd);
        if (!bar) return;
        keepPointer(*bar, event);
        // Lists follow the pointer only once the bar has been clicked.
        QorSWndEng* engine = QorSWndEng::getInstance();
        if (!engine || engine->getFocus() != bar) return;
        if (QorWndMenu::QorEntry* entry = bar->entryAt(localPos[0]))
            bar->openEntry(entry);
        else
            bar->closeAll();
    }
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float*) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) keepPointer(*bar, event);
    }
    void onMouseEnter(QorWnd* wnd, const PointerEvent&, const float*) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) bar->mHover = true;
    }
    void onMouseLeave(QorWnd* wnd, const PointerEvent&, const float*) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) bar->mHover = false;
    }
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
    void onFocusLost(QorWnd* wnd) override {
        if (auto* bar = dynamic_cast<QorWndMenu*>(wnd)) bar->closeAll();
    }

private:
    static void keepPointer(QorWndMenu& bar, const PointerEvent& event) {
        bar.mPointer[0] = float(event.position[0]);
        bar.mPointer[1] = float(event.position[1]);
    }
};

class QorWndMenuItemListHandler : public QorWnd::QorHandler {
public:
    explicit QorWndMenuItemListHandler(QorWndMenu* bar) : mBar(bar) {}
    void onItemSelect(QorWnd*, const QorWndTreeView::QorSelectInfo& info) override {
        const QorWndTreeView::QorMenuItemInfo chosen{info.item};
        QorWndMenu* bar = mBar;
        bar->forEachHandler([bar, &chosen](QorWnd::QorHandler& h) { h.onMenuItem(bar, chosen); });
        bar->closeAll();
    }

private:
    QorWndMenu* mBar;
};

class QorWndMenuItemListContentsHandler : public QorWnd::QorHandler {
public:
    explicit QorWndMenuItemListContentsHandler(QorWndTreeView* list) : mList(list) {}
    void onFocusLost(QorWnd*) override { mList->mVisible = 0; }

private:
    QorWndTreeView* mList;
};

} // namespace

QorWndMenu::QorItem::QorItem(QorWndTreeView* itemList, const QorString& label, const QorVariant& command)
    : QorWndTreeView::QorItem(itemList, label, command.getValue()), mCommand(command) {}

QorWndMenu::QorItem::~QorItem() = default;

QorWndMenu::QorWndMenu(QorWnd* parent) : QorWnd(parent), mBarSprite(new QorSOSprite()) {
    mBarSprite->mParentParams = this;
    addHandler(new QorWndMenuHandler());
    layOut();
}

QorWndMenu::~QorWndMenu() {
    mEntries.clear();
    mBarSprite.reset();
}

QorWndTreeView* QorWndMenu::addEntry(uint32_t code, const QorVariant& caption) {
    QorEntry& entry = mEntries[code];
    entry.caption = caption;
    if (!entry.itemList) {
        entry.entrySprite = new QorSOSprite();
        entry.entrySprite->mParentParams = this;
        entry.captionSprite = new QorSFontEng::QorTextSprite();
        entry.captionSprite->mSprite->mParentParams = this;
        auto* list = new QorWndTreeView(this, 0, 0);
        list->mLabelEditEnabled = 0;
        list->mDragEnabled = 0;
        list->mDeleteEnabled = 0;
        list->mVisible = 0;
        list->addHandler(new QorWndMenuItemListHandler(this));
        list->getContents()->addHandler(new QorWndMenuItemListContentsHandler(list));
        entry.itemList = list;
    }
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
    return entry.itemList;
}

QorWndMenu::QorEntry* QorWndMenu::findEntry(uint32_t code) {
    auto it = mEntries.find(code);
    return it == mEntries.end() ? nullptr : &it->second;
}

uint32_t QorWndMenu::codeOf(const QorWndTreeView::QorItem* listRoot) const {
    for (const auto& [code, entry] : mEntries)
        if (entry.itemList->getRoot() == listRoot) return code;
    return ~0u;
}

void QorWndMenu::openEntry(QorEntry* entry) {
    if (!entry) return;
    QorWndTreeView* list = entry->itemList;
    QorWndTreeView::QorItem* root = list->getRoot();
    for (QorWndTreeView::QorItem* item = root->getThreadNext(); item != root;) {
        QorWndTreeView::QorItem::SPtr hold(item);
        const QorWndTreeView::QorMenuItemShowInfo offer{root, item};
        forEachHandler([this, &offer](QorHandler& h) { h.onMenuItemShow(this, offer); });
        item = item->getThreadNext();
    }
    closeAll();
    if (mNoFocus == 0)
        if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(this);
    setColor(entry->entrySprite->mModColor, menuThemeColor(kOpenColor));
    list->mVisible = 1;
    const float s = getTextSize();
    const float lw = list->getContentWidth() + kListPadX, lh = list->getContentHeight() + kListPadY;
    list->setRect(std::trunc(lw / 2.0f + captionX(*entry)),
                  std::trunc(captionY(*entry) - lh / 2.0f - (s + kBarPadding) / 2.0f), lw, lh);
    list->setAllSelected(false);
}

void QorWndMenu::closeAll() {
    for (auto& [code, entry] : mEntries) {
        setColor(entry.entrySprite->mModColor, menuThemeColor(kBarColor));
        entry.itemList->mVisible = 0;
    }
}

QorWndMenu::QorEntry* QorWndMenu::entryAt(float x) {
    for (auto& [code, entry] : mEntries) {
        const float cx = captionX(entry), tw = entry.captionSprite->mBounds.width;
        if (cx - kCaptionMargin <= x && x <= cx + tw + kCaptionMargin) return &entry;
    }
    return nullptr;
}

void QorWndMenu::layOut() {
    const float s = getTextSize();
    const float h = s + kBarPadding;
    setHeight(h);
    const float w = getSize().width;
    QorWndQuads bar;
    bar.add("QorWndPartsFace", 0.0f, 0.0f, w, h, menuThemeColor(kBarColor));
    bar.applyTo(*mBarSprite);
    float x = kCaptionMargin - w / 2.0f;
    for (auto& [code, entry] : mEntries) {
        QorSFontEng::QorTextSprite& caption = *entry.captionSprite;
        caption.mStyle.size = s;
        caption.layout(0, 1, entry.caption.getValue(), true, {});
        const float tw = caption.mBounds.width;
        QorWndQuads light;
        light.add("QorWndPartsFace", tw / 2.0f, 0.0f, tw + 2.0f * kCaptionMargin, h, QorWndQuads::kWhite);
        light.applyTo(*entry.entrySprite);
        setColor(entry.entrySprite->mModColor, menuThemeColor(kBarColor));
        entry.entrySprite->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
        caption.mSprite->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
        x += tw + 2.0f * kCaptionMargin;
    }
}

void QorWndMenu::render() {
    for (auto& [code, entry] : mEntries) {
        if (&entry == mCurrentEntry) continue;
        QorColor& glow = entry.entrySprite->mAddColor;
        glow = {std::max(0.0f, glow.r - kGlowFade), std::max(0.0f, glow.g - kGlowFade),
                std::max(0.0f, glow.b - kGlowFade), glow.a};
    }
    QorSceneGraph* graph = findSceneGraph();
    if (!graph) return;
    const auto priority = uint32_t(mDrawPriority);
    graph->addSOByPriority(mBarSprite.get(), priority);
    for (auto& [code, entry] : mEntries) graph->addSOByPriority(entry.entrySprite.get(), priority);
    for (auto& [code, entry] : mEntries) graph->addSOByPriority(entry.captionSprite->mSprite.get(), priority);
}

void QorWndMenu::stepFrame() {
    mCurrentEntry = nullptr;
    if (!mHover) return;
    QorEntry* entry = entryAt(mPointer[0] - getWorldTransform().get(3, 0));
    if (!entry) return;
    const float* glow = menuThemeColor(kGlowColor);
    QorColor& add = entry->entrySprite->mAddColor;
    add = {glow[0], glow[1], glow[2], add.a};
    mCurrentEntry = entry;
}

CO_FUNC(QorWndMenu, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        stepFrame();
        CO_SLEEP(0);
    }
    CO_END;
}
