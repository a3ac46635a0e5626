#include "game/frame/cWndKeySettings.h"

#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndView.h"
#include "game/frame/cApplication.h"
#include "game/data/cIniFile.h"

namespace {

constexpr cWndKeySettings::Binding kBindings[cWndKeySettings::kBindingCount] = {
    {"アクション操作・左", "Action_Left", 24},
    {"アクション操作・右", "Action_Right", 25},
    {"アクション操作・上", "Action_Up", 26},
    {"アクション操作・下", "Action_Down", 27},
    {"アクション操作：ジャンプ", "Action_Jump", 28},
    {"アクション操作：ダッシュ", "Action_Dash", 29},
    {"アクション操作：ショット", "Action_Shot", 30},
    {"アクション操作：ＥＸウェポン", "Action_Attack01", 31},
    {"アクション操作：スキル", "Action_Attack02", 32},
    {"アクション操作：未使用００", "Action_Attack03", 33},
    {"アクション操作：武器変更：進む", "Action_Weapon_Next", 34},
    {"アクション操作：武器変更：戻る", "Action_Change_Player", 35},
    {"アクション操作：ポーズ", "Action_Pause", 36},
    {"メニュー操作：左", "Menu_Left", 37},
    {"メニュー操作：右", "Menu_Right", 38},
    {"メニュー操作：上", "Menu_Up", 39},
    {"メニュー操作：下", "Menu_Down", 40},
    {"メニュー操作：決定", "Menu_Decide", 41},
    {"メニュー操作：キャンセル", "Menu_Cancel", 42},
    {"メニュー操作：スクロール：戻る", "Menu_Page_Prev", 43},
    {"メニュー操作：スクロール：進む", "Menu_Page_Next", 44},
    {"メニュー操作：タブ切り替え：戻る", "Menu_Tab_Prev", 45},
    {"メニュー操作：タブ切り替え：進む", "Menu_Tab_Next", 46},
    {"メニュー操作：拡張ボタン０", "Menu_Expansion00", 47},
    {"メニュー操作：拡張ボタン１", "Menu_Expansion01", 48},
    {"メニューボタン", "Menu_Menu", 49},
    {"メニューサブボタン", "Menu_Select", 23},
    {"デバッグ０", "C_Debug0", 50},
    {"デバッグ１", "C_Debug1", 51},
};

// Layout: two columns of binding buttons under the device pull-down, "OK"
// and "Cancel" at the bottom right.
constexpr float kWidth = 740.0f, kHeight = 520.0f;
constexpr float kMargin = 8.0f, kColumnWidth = 346.0f, kRowHeight = 22.0f, kRowStep = 26.0f;
constexpr float kFirstRow = 40.0f;
constexpr int kRowsPerColumn = 15;

constexpr uint8_t kNone = 0xFF;

QorString deviceName(int64_t deviceId) {
    QorString name;
    name.format("%lld", static_cast<long long>(deviceId));
    return name;
}

QorJSONValue* findOrAdd(QorJSONValue& parent, const QorString& name, const QorString& value = QorString()) {
    if (QorJSONValue* child = parent.findChild(name)) return child;
    QorJSONValue::SPtr child(new QorJSONValue(name, value));
    parent.addChild(child.get());
    return child.get();
}

// The pad code of the other back end for a code of back end 1, through the
// calibration defaults; unchanged when no pad control has it.
uint8_t toOtherPadScheme(uint8_t code) {
    for (int entry = 0; entry < cIniFile::kPadControlCount; ++entry)
        if (cIniFile::getDefaultPadCode(entry, 1) == code) return cIniFile::getDefaultPadCode(entry, 0);
    return code;
}

cWndKeySettings::KeyTable buildKeyTable(bool firstScheme) {
    cWndKeySettings::KeyTable table{};
    for (int button = 0; button < cWndKeySettings::kButtonCount; ++button) {
        const uint8_t* codes = getDefaultPadCodes(button);
        for (int i = 0; i < 4; ++i) {
            const uint8_t code = codes ? codes[i] : kNone;
            table[button][i] = firstScheme || code == kNone ? code : toOtherPadScheme(code);
        }
    }
    return table;
}

int findBinding(const QorString& name) {
    for (int i = 0; i < cWndKeySettings::kBindingCount; ++i)
        if (name == kBindings[i].name) return i;
    return -1;
}

QorWndButton* makeButton(QorWnd* parent, const char* tag, const char* caption, float width) {
    auto* button = new QorWndButton(parent, caption); // the window tree owns it
    button->mTag = tag;
    button->setSize(width, kRowHeight);
    return button;
}

} // namespace

const cWndKeySettings::Binding& cWndKeySettings::getBinding(int index) {
    return kBindings[index];
}

const cWndKeySettings::KeyTable& cWndKeySettings::getDefaultKeyTable() {
    static const KeyTable first = buildKeyTable(true);
    static const KeyTable other = buildKeyTable(false);
    return getEngineSettings().padBackEnd == 1 ? first : other;
}

cWndKeySettings::SPtr cWndKeySettings::create(std::shared_ptr<cApplication> application,
                                              const QorJSONValue* settings) {
    SPtr self(new cWndKeySettings);
    self->loadSettings(settings);
    self->buildWindow();
    QorTSharedPointer<QorWnd::QorHandler> handler(
        new cWndKeySettingsHandler(std::move(application), self.get()));
    QorWndFrame* frame = self->getWindow();
    frame->addHandler(handler.get());
    for (const auto& button : self->mBindingButtons) button.get()->addHandler(handler.get());
    self->mDevicePullDown.get()->addHandler(handler.get());
    const QorJSONValue* current = self->mWorkingSettings->findChild("CurrentDeviceId");
    const int64_t deviceId = current ? current->getValue().getInt() : 0;
    self->mDevicePullDown.get()->selectByName(deviceName(deviceId), false);
    self->selectDevice(static_cast<int32_t>(deviceId));
    return self;
}

void cWndKeySettings::buildWindow() {
    auto* frame = new QorWndFrame(nullptr, "キー設定", true); // the window tree owns it
    frame->setRect(0.0f, 0.0f, kWidth, kHeight);
    mWindow = frame;
    QorWnd* client = frame->getClientView();

    auto* devices = new QorWndPullDown(client, 256.0f);
    devices->setSize(kColumnWidth, 24.0f);
    devices->setHorizontalAlign(QorWnd::kAlignLow, kMargin);
    devices->setVerticalAlign(QorWnd::kAlignHigh, kMargin);
    auto addDevice = [devices](int32_t id, const std::string& deviceLabel) {
        QorString label = deviceName(id);
        if (!deviceLabel.empty()) label += (" " + deviceLabel).c_str();
        QorWndTreeView::QorItem::SPtr item = devices->createItem(label);
        item->setName(deviceName(id));
        devices->addItem(item.get());
    };
    addDevice(QorSInputEng::kKeyboardId, "Keyboard");
    if (QorSInputEng* input = QorSInputEng::getInstance())
        for (const auto& [id, state] : input->getDevices())
            if (id != QorSInputEng::kKeyboardId) addDevice(id, state.mName);
    mDevicePullDown = devices;

    for (int i = 0; i < kBindingCount; ++i) {
        QorWndButton* button = makeButton(client, kBindings[i].name, kBindings[i].label, kColumnWidth);
        button->mCaptionAlignX = 1;
        button->mCaptionMargin = 6.0f;
        button->setHorizontalAlign(QorWnd::kAlignLow,
                                   kMargin + (i / kRowsPerColumn) * (kColumnWidth + kMargin));
        button->setVerticalAlign(QorWnd::kAlignHigh, kFirstRow + (i % kRowsPerColumn) * kRowStep);
        mBindingButtons[i] = button;
    }
    QorWndButton* cancel = makeButton(client, "Cancel", "Cancel", 100.0f);
    cancel->setHorizontalAlign(QorWnd::kAlignHigh, kMargin);
    cancel->setVerticalAlign(QorWnd::kAlignLow, kMargin);
    QorWndButton* ok = makeButton(client, "OK", "OK", 100.0f);
    ok->setHorizontalAlign(QorWnd::kAlignHigh, 2.0f * kMargin + 100.0f);
    ok->setVerticalAlign(QorWnd::kAlignLow, kMargin);
}

void cWndKeySettings::loadSettings(const QorJSONValue* settings) {
    if (settings && settings != QorJSONValue::getInvalid())
        mSavedSettings = settings->clone();
    else
        mSavedSettings = new QorJSONValue("KeySettings", QorString());
    QorJSONValue& tree = *mSavedSettings;
    tree.setName("KeySettings");
    findOrAdd(tree, "CurrentDeviceId", QorString(int64_t(0)));
    QorJSONValue* devices = findOrAdd(tree, "Devices");
    if (!devices->findChild("0")) {
        QorJSONValue* keyboard = findOrAdd(*devices, "0");
        const KeyTable& defaults = getDefaultKeyTable();
        for (int button = 0; button < kButtonCount; ++button) {
            QorString keys;
            for (uint8_t code : defaults[button]) {
                if (code == kNone) continue;
                if (!keys.isEmpty()) keys += "/";
                keys += QorString(int64_t(code)).getText();
            }
            QorJSONValue::SPtr member(new QorJSONValue(getLogicalButtonName(button), keys));
            keyboard->addChild(member.get());
        }
    }
    mWorkingSettings = mSavedSettings->clone();
}

void cWndKeySettings::selectDevice(int32_t deviceId) {
    QorJSONValue& tree = *mWorkingSettings;
    findOrAdd(tree, "CurrentDeviceId")->getValue() = int64_t(deviceId);
    const QorJSONValue* device = findOrAdd(tree, "Devices")->getChild(deviceName(deviceId));
    for (int i = 0; i < kBindingCount; ++i)
        if (QorWndButton* button = getBindingButton(i))
            setBindingCaption(button, kBindings[i].label,
                              *device->getChild(getLogicalButtonName(kBindings[i].button)), deviceId);
}

void cWndKeySettings::setBindingCaption(QorWndButton* button, const char* label, const QorJSONValue& value,
                                        int32_t deviceId) {
    QorString key;
    if (deviceId != QorSInputEng::kKeyboardId) {
        key = "Button";
        key += value.getValue();
    } else {
        const int64_t code = value.getValue().getInt();
        const char* name =
            code >= 0 && code < QorSInputEng::kKeyCount ? QorSInputEng::getKeyName(int(code)) : nullptr;
        key = name ? name : "Inv";
    }
    QorString caption(label);
    caption += " [";
    caption += key;
    caption += "]";
    button->mCaption = caption;
    button->forEachHandler([button](QorWnd::QorHandler& handler) { handler.onResize(button); });
}

void cWndKeySettings::captureKey() {
    const int index = findBinding(mArmedBinding.getValue());
    if (index < 0) return;
    QorJSONValue& tree = *mWorkingSettings;
    const int64_t deviceId = findOrAdd(tree, "CurrentDeviceId")->getValue().getInt();
    QorJSONValue* device = findOrAdd(*findOrAdd(tree, "Devices"), deviceName(deviceId));
    QorJSONValue* member = findOrAdd(*device, getLogicalButtonName(kBindings[index].button));

    QorSInputEng* input = QorSInputEng::getInstance();
    if (!input || deviceId < INT32_MIN || deviceId > INT32_MAX) return;
    const QorSInputEng::QorKeyState& keys = input->getKeyState(static_cast<int32_t>(deviceId));
    int code = 0;
    while (code < QorSInputEng::kKeyCount && !keys.isTrigger(code)) ++code;
    if (code == QorSInputEng::kKeyCount) return;

    member->getValue() = int64_t(code);
    if (QorWndButton* button = getBindingButton(index))
        setBindingCaption(button, kBindings[index].label, *member, static_cast<int32_t>(deviceId));
    const int next = (index + 1) % kBindingCount;
    if (QorSWndEng* windows = QorSWndEng::getInstance()) windows->setFocus(getBindingButton(next));
    mArmedBinding.getValue() = kBindings[next].name;
}

cWndKeySettingsHandler::cWndKeySettingsHandler(std::shared_ptr<cApplication> application,
                                               cWndKeySettings* keySettings)
    : mApplication(std::move(application)), mKeySettings(keySettings) {}

void cWndKeySettingsHandler::onClick(QorWnd* wnd, uint32_t) {
    cWndKeySettings& tool = *mKeySettings;
    tool.mArmedBinding.getValue() = wnd->getTag();
    const QorString& tag = wnd->getTag();
    if (tag == "OK") {
        tool.mSavedSettings = tool.mWorkingSettings;
        // Later edits must not reach the committed tree until the next "OK".
        tool.mWorkingSettings = tool.mSavedSettings->clone();
        if (QorWnd* window = tool.getWindow()) window->mVisible = 0;
        if (mApplication) {
            mApplication->buildSettings();
            mApplication->loadButtonMaps(tool.mSavedSettings.get());
        }
    } else if (tag == "Cancel") {
        tool.loadSettings(tool.mSavedSettings.get());
        if (QorWnd* window = tool.getWindow()) window->mVisible = 0;
        // The window shows the committed bindings when it is shown again.
        const int64_t deviceId = tool.mWorkingSettings->getChild("CurrentDeviceId")->getValue().getInt();
        if (QorWndPullDown* devices = tool.getDevicePullDown())
            devices->selectByName(deviceName(deviceId), false);
        tool.selectDevice(static_cast<int32_t>(deviceId));
    }
}

void cWndKeySettingsHandler::onSelectionChanged(QorWnd*, QorWndTreeView::QorItem* item) {
    if (item) mKeySettings->selectDevice(static_cast<int32_t>(item->getName().getInt()));
}

void cWndKeySettingsHandler::onDraw(QorWnd* wnd) {
    if (wnd == mKeySettings->getWindow()) mKeySettings->captureKey();
}

void cWndKeySettingsHandler::onCloseQuery(QorWnd* wnd, bool& answer) {
    answer = false;
    if (wnd) wnd->mVisible = 0;
}
