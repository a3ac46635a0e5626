#include "engine/runtime/QorSInputEng.h"

#include "engine/core/QorSync.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSWindowsInput.h"

namespace {

// Windows virtual key of each keyboard code; codes 83 and up are never read.
constexpr uint8_t kVirtualKeys[QorSInputEng::kKeyboardCodes] = {
    0,                                                              // no key
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77, // A-M
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90, // N-Z
    13,                                                             // Enter
    37,  39,  38,  40,                                              // Left, Right, Up, Down
    9,                                                              // Tab
    46,  46,                                                        // Delete twice
    8,   27,                                                        // Backspace, Escape
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,     // F1-F12
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,                // 0-9
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105,               // keypad 0-9
    32,                                                             // Space
    1,   4,   2,   5,   6,                                          // mouse buttons
    160, 161, 162, 163, 164, 165,                                   // Shift, Ctrl, Alt
    35,  36,                                                        // End, Home
};

// Display name of each keyboard code, in the order of the table above.
constexpr const char* kKeyNames[QorSInputEng::kKeyboardCodes] = {
    "None", //
    "A",        "B",        "C",         "D",          "E",           "F",        "G",          "H",
    "I",        "J",        "K",         "L",          "M",           "N",        "O",          "P",
    "Q",        "R",        "S",         "T",          "U",           "V",        "W",          "X",
    "Y",        "Z",        "Enter",     "Left arrow", "Right arrow", "Up arrow", "Down arrow", "Tab",
    "Delete",   "Delete",   "Backspace", "Escape",     "F1",          "F2",       "F3",         "F4",
    "F5",       "F6",       "F7",        "F8",         "F9",          "F10",      "F11",        "F12",
    "0",        "1",        "2",         "3",          "4",           "5",        "6",          "7",
    "8",        "9",        "Num0",      "Num1",       "Num2",        "Num3",     "Num4",       "Num5",
    "Num6",     "Num7",     "Num8",      "Num9",       "Space",       "Mouse L",  "Mouse M",    "Mouse R",
    "Mouse X1", "Mouse X2", "Shift L",   "Shift R",    "Ctrl L",      "Ctrl R",   "Alt L",      "Alt R",
    "End",      "Home",
};

bool validCode(int code) {
    return code >= 0 && code < QorSInputEng::kKeyCount;
}

} // namespace

float QorSInputEng::QorVibrationRequest::getValue() const {
    if (!(mDuration > 0.0f) || !(mElapsed < mDuration)) return 0.0f;
    return mStrength - mStrength * mElapsed / mDuration;
}

bool QorSInputEng::QorKeyState::isOn(int code) const {
    return validCode(code) && mCurrent[code] != 0;
}

bool QorSInputEng::QorKeyState::isTrigger(int code) const {
    return validCode(code) && mPrevious[code] == 0 && mCurrent[code] != 0;
}

bool QorSInputEng::QorKeyState::isRepeat(int code) const {
    return isTrigger(code) || (isOn(code) && mRepeatTimer[code] <= 0.0f);
}

void QorSInputEng::QorKeyState::setKey(int code, bool on) {
    if (!validCode(code)) return;
    mPrevious[code] = mCurrent[code];
    mCurrent[code] = on ? 1 : 0;
}

void QorSInputEng::QorKeyState::reset() {
    for (int i = 0; i < kKeyCount; ++i) {
        mPrevious[i] = mCurrent[i];
        mCurrent[i] = 0;
        mRepeatTimer[i] = 0.0f;
    }
    for (float& a : mAnalog) a = 0.0f;
    mSpare = 0;
}

QorSInputEng::QorSInputEng() : mLock(new QorCriticalSection) {
    addDevice(kKeyboardId, "Keyboard");
}

QorSInputEng::~QorSInputEng() {
    QorSWindowsInput::destroy();
    delete mLock;
    mLock = nullptr;
}

QorSInputEng::QorKeyState& QorSInputEng::getKeyState(int32_t deviceId) {
    auto it = mDevices.find(deviceId);
    return it == mDevices.end() ? mFallback : it->second;
}

QorSInputEng::QorKeyState& QorSInputEng::addDevice(int32_t deviceId, const std::string& name) {
    QorKeyState& block = mDevices[deviceId];
    block.mName = name;
    block.mDeviceId = deviceId;
    return block;
}

void QorSInputEng::removeDevice(int32_t deviceId) {
    mDevices.erase(deviceId);
}

int QorSInputEng::virtualKeyOf(int code) {
    return code >= 0 && code < kKeyboardCodes ? kVirtualKeys[code] : 0;
}

const char* QorSInputEng::getKeyName(int code) {
    return code >= 0 && code < kKeyboardCodes ? kKeyNames[code] : nullptr;
}

bool QorSInputEng::isKeyDownNow(int code) {
    int vk = virtualKeyOf(code);
    return vk != 0 && platform::isVirtualKeyDown(vk);
}

int32_t QorSInputEng::keyCodeFromVirtualKey(int virtualKey) {
    if (virtualKey <= 0) return 0;
    for (int code = 1; code < kKeyboardCodes; ++code)
        if (kVirtualKeys[code] == virtualKey) return code;
    return 0;
}

void QorSInputEng::setImePosition(int x, int y) {
    if (QorSFrameWindow* window = QorSFrameWindow::getInstance()) window->setImePosition(x, y);
}

void QorSInputEng::update() {
    if (mDisabled) return;
    const float speed = QorSApplication::currentSpeed();
    for (auto& [id, block] : mDevices)
        for (QorVibrationRequest& request : block.mVibration) request.mElapsed += speed;

    if (mWindowActive) pollKeyboard();

    const bool padsPolled = mWindowActive || ((getEngineSettings().engineOptions & 4u) && !mMinimized);
    if (padsPolled)
        if (QorSWindowsInput* pads = QorSWindowsInput::getInstance()) pads->update();

    advanceRepeatTimers(speed);

    for (auto& [id, block] : mDevices) {
        bool polled = id == kKeyboardId ? mWindowActive : padsPolled;
        if (!polled) block.reset();
    }
}

void QorSInputEng::pollKeyboard() {
    QorKeyState& block = getKeyState(kKeyboardId);
    for (int code = 0; code < kKeyboardCodes; ++code) {
        block.mPrevious[code] = block.mCurrent[code];
        block.mCurrent[code] = isKeyDownNow(code) ? 1 : 0;
    }
}

void QorSInputEng::advanceRepeatTimers(float speed) {
    for (auto& [id, block] : mDevices) {
        for (int code = 0; code < kKeyCount; ++code) {
            if (!block.mCurrent[code]) continue;
            float& timer = block.mRepeatTimer[code];
            if (!block.mPrevious[code])
                timer = mRepeatDelay;
            else if (timer > 0.0f)
                timer -= speed;
            else
                timer = mRepeatInterval;
        }
    }
}

void QorSInputEng::pushKeyEvent(const KeyEvent& event) {
    QorScopedLock lock(mLock);
    mKeyEvents.push_back(event);
}

void QorSInputEng::pushTextEvent(const TextEvent& event) {
    QorScopedLock lock(mLock);
    mTextEvents.push_back(event);
}

void QorSInputEng::pushPointerEvent(const PointerEvent& event) {
    QorScopedLock lock(mLock);
    mPointerEvents.push_back(event);
}

void QorSInputEng::takeKeyEvents(std::vector<KeyEvent>& out) {
    QorScopedLock lock(mLock);
    out = std::move(mKeyEvents);
    mKeyEvents.clear();
}

void QorSInputEng::takeTextEvents(std::vector<TextEvent>& out) {
    QorScopedLock lock(mLock);
    out = std::move(mTextEvents);
    mTextEvents.clear();
}

void QorSInputEng::takePointerEvents(std::vector<PointerEvent>& out) {
    QorScopedLock lock(mLock);
    out = std::move(mPointerEvents);
    mPointerEvents.clear();
}
