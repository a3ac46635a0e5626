#include "game/app/cWndMenu.h"

#include "engine/core/QorOVKConvert.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndMenu.h"
#include "game/frame/cApplication.h"
#include "game/hit/QorSHitEng.h"

#include <cstring>

namespace {

constexpr const char* kButtonCodes[cWndMenu::kButtonCount] = {
    "ResetPos", "ChangeWindowSize", "HitDisp", "Pause",        "Run",
    "ResetApp", "ToggleVolume",     "BootApp", "ShowGraphLog",
};

struct Item {
    const char* code;
    // Empty: the code is the label.
    const char* label;
};

constexpr Item kItems[cWndMenu::kItemCount] = {
    {"KeySettings", ""},
    {"SaveKeyLog", ""},
    {"LoadKeyLog", ""},
    {"BootSetEditor", ""},
    {"BootScriptDebugger", "スクリプトデバッガ起動"},
    {"BootApplication", "アプリケーション起動"},
    {"BootNetworkDebug", "Networkデバッグ"},
    {"BootApplicationList", "アプリケーションリスト"},
    {"CreateHudNode", "現在の更新シーン に HudNode を新規作成"},
    {"ShowLocalDebug", "デバッグランチャーを表示"},
    {"LangSettings", "言語設定"},
    {"BootTableEditor", "テーブルエディタ起動"},
    {"ParamEditor", "パラメイタエディタ起動"},
    {"AMBEditor", "環境音エディタ起動"},
    {"BlinkLayerConfig", "雷撃明滅設定起動"},
};

constexpr uint32_t kShift = 1;
// Applications the menu may have created in all, counting every other.
constexpr uint32_t kApplicationLimit = 4;

// Layout: the bar along the top, the buttons three to a row, the label last.
constexpr float kWidth = 420.0f, kMargin = 6.0f, kBarHeight = 20.0f;
// The bar's captions reach above the bar; this keeps them inside the window.
constexpr float kBarTop = 6.0f;
constexpr float kButtonWidth = 132.0f, kButtonHeight = 24.0f, kRowStep = 28.0f;
constexpr int kButtonsPerRow = 3;

void bootApplication(const char* firstScene) {
    if (cApplication::getApplicationCount() < kApplicationLimit) cApplication::create(firstScene);
}

// Milliseconds, cut to a whole number.
int64_t toMilliseconds(float seconds) {
    return truncateOVKFloatToS64(1000.0f * seconds);
}

} // namespace

const char* cWndMenu::getButtonCode(int index) {
    return kButtonCodes[index];
}

const char* cWndMenu::getItemCode(int index) {
    return kItems[index].code;
}

cWndMenu::SPtr cWndMenu::create() {
    SPtr self(new cWndMenu);
    QorWnd::QorHandler::SPtr handler(new cWndMenuHandler(self.get()));
    const float rows = float((kButtonCount + kButtonsPerRow - 1) / kButtonsPerRow);
    const float height = kBarTop + kBarHeight + 2.0f * kMargin + rows * kRowStep + kButtonHeight;

    auto* window = new QorWnd(nullptr); // the window tree owns the menu's windows
    window->mTag = "WndMenu";
    window->setStayOnTop(true);
    window->mFaceName = "QorWndPartsFace";
    const float face[4] = {0.12f, 0.12f, 0.16f, 1.0f};
    std::memcpy(window->mFaceColor, face, sizeof face);
    window->setSize(kWidth, height);
    window->setHorizontalAlign(QorWnd::kAlignLow, 0.0f);
    window->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
    window->addHandler(handler.get());
    self->mWindow = window;

    auto* bar = new QorWndMenu(window);
    bar->setHorizontalMargins(0.0f, 0.0f);
    QorWndTreeView* tools = bar->addEntry(1, QorVariant(QorString("Tools")));
    for (int i = 0; i < kItemCount; ++i) {
        const char* label = *kItems[i].label ? kItems[i].label : kItems[i].code;
        QorWndTreeView::QorItem::SPtr item(
            new QorWndMenu::QorItem(tools, label, QorVariant(QorString(kItems[i].code))));
        tools->moveItem(nullptr, item.get(), 3); // the last item
    }
    // The bar takes its height from its text; placed once it has it.
    bar->layOut();
    bar->setVerticalAlign(QorWnd::kAlignHigh, kBarTop);
    bar->addHandler(handler.get());
    self->mMenuBar = bar;

    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = new QorWndButton(window, kButtonCodes[i]);
        button->mTag = kButtonCodes[i];
        button->setSize(kButtonWidth, kButtonHeight);
        button->setHorizontalAlign(QorWnd::kAlignLow,
                                   kMargin + float(i % kButtonsPerRow) * (kButtonWidth + kMargin));
        button->setVerticalAlign(QorWnd::kAlignHigh,
                                 kBarHeight + kMargin + float(i / kButtonsPerRow) * kRowStep);
        button->addHandler(handler.get());
    }

    auto* label = new QorWndLabel(window, "C:0 G:0", 1);
    label->setSize(kWidth - 2.0f * kMargin, kButtonHeight);
    label->setHorizontalAlign(QorWnd::kAlignLow, kMargin);
    label->setVerticalAlign(QorWnd::kAlignLow, kMargin);
    self->mTimeLabel = label;
    return self;
}

void cWndMenuHandler::onClick(QorWnd* wnd, uint32_t modifiers) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application || !wnd) return;
    const QorString& tag = wnd->getTag();
    const bool shift = (modifiers & kShift) != 0;
    if (tag == "ResetPos") {
        application->updateMainView();
    } else if (tag == "ChangeWindowSize") {
    } else if (tag == "HitDisp") {
        mHitDisp = !mHitDisp;
        QorSHitEng::setHitDisp(mHitDisp);
    } else if (tag == "Pause") {
        if (shift)
            cApplication::holdOrStepWithInput();
        else
            cApplication::suspendInput();
    } else if (tag == "Run") {
        if (shift)
            cApplication::run();
        else
            cApplication::resumeInput();
    } else if (tag == "ResetApp") {
        application->restartGame();
    } else if (tag == "ToggleVolume") {
        QorSSoundEng* sound = QorSSoundEng::getInstance();
        if (sound) sound->setMasterVolume(mMuted ? 1.0f : 0.0f);
        mMuted = !mMuted;
    } else if (tag == "BootApp") {
        bootApplication("cSceneDebugNetwork");
    }
    // "ShowGraphLog" and every other tag: nothing.
}

void cWndMenuHandler::onMenuItem(QorWnd*, const QorWndTreeView::QorMenuItemInfo& info) {
    if (!getCurrentApplication()) return;
    const auto* item = dynamic_cast<const QorWndMenu::QorItem*>(info.item);
    if (item && item->mCommand.getValue() == "BootApplication") bootApplication("");
    // The other tools are not part of this program.
}

void cWndMenuHandler::onDraw(QorWnd* wnd) {
    cWndMenu* menu = mMenu.get();
    if (!menu || wnd != menu->getWindow()) return;
    QorWndLabel* label = menu->getTimeLabel();
    const QorSApplication* engine = QorSApplication::getInstance();
    QorSGraEng* graphics = QorSGraEng::getInstance();
    if (!label) return;
    label->setText(formatTimes(engine ? engine->frameTimeSum : 0.0f, engine ? engine->frameTimeCount : 0.0f,
                               graphics ? graphics->getRenderTime() : 0.0f),
                   1, false);
}

QorString cWndMenuHandler::formatTimes(float updateSeconds, float frameCount, float renderSeconds) {
    const int64_t update = frameCount != 0.0f ? toMilliseconds(updateSeconds / frameCount) : 0;
    QorString text;
    text.format("C:%lld G:%lld", static_cast<long long>(update),
                static_cast<long long>(toMilliseconds(renderSeconds)));
    return text;
}
