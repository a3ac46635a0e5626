#pragma once
// The input engine: one key-state block per device (the keyboard is device 0,
// pads 16 and up), polled once a frame, and the three event queues the frame
// window fills from window messages.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QorCriticalSection;

class QorSInputEng : public QorTSingleton<QorSInputEng> {
public:
    static constexpr int kKeyCount = 128;
    static constexpr int kKeyboardCodes = 83;
    static constexpr int32_t kKeyboardId = 0;
    static constexpr int32_t kFirstPadId = 16;

    // A request for a motor; requests 0 and 1 drive the left (low-frequency)
    // motor, 2 and 3 the right one. Game code writes them directly.
    struct QorVibrationRequest {
        float mUser[2] = {0.0f, 0.0f}; // free for the requester
        float mStrength = 0.0f;        // 0..1
        float mDuration = 0.0f;        // frames
        float mElapsed = 0.0f;         // frames

        // Fades linearly to 0 over the duration; 0 once it has run out.
        float getValue() const;
    };

    class QorKeyState {
    public:
        bool isOn(int code) const;
        bool isTrigger(int code) const;
        bool isRepeat(int code) const;
        // Moves the code's current state to previous and stores the new one.
        void setKey(int code, bool on);
        // Current states become previous and everything read from the device
        // clears; the name, id and vibration requests stay.
        void reset();

        int32_t mDeviceId = 0;
        uint8_t mPrevious[kKeyCount] = {};
        uint8_t mCurrent[kKeyCount] = {};
        float mRepeatTimer[kKeyCount] = {};
        float mAnalog[4] = {}; // left X, right X, left Y, right Y; y upward
        std::string mName;
        QorVibrationRequest mVibration[4];
        uint32_t mSpare = 0;
    };

    struct KeyEvent {
        float zero = 0.0f;
        int32_t keyCode = 0;
        uint32_t modifiers = 0;
    };
    struct TextEvent {
        int32_t kind = 0; // 0 composition, 1 composition ended, 2 text, 3 Delete, 4 Backspace
        std::string text;
        int32_t selectionStart = 0;
        int32_t selectionLength = 0;
    };
    struct PointerEvent {
        int32_t kind = 0;
        int32_t position[3] = {0, 0, 0};
        float movement[3] = {0, 0, 0};
        uint32_t modifiers = 0;
        std::vector<std::string> files;
    };

    QorSInputEng();
    ~QorSInputEng() override;

    // The per-frame poll: keyboard, then pads, then the repeat timers.
    void update();

    // The device's block, or the fallback block (all off) for an unknown id.
    QorKeyState& getKeyState(int32_t deviceId);
    bool hasDevice(int32_t deviceId) const { return mDevices.count(deviceId) != 0; }
    const std::map<int32_t, QorKeyState>& getDevices() const { return mDevices; }
    QorKeyState& addDevice(int32_t deviceId, const std::string& name);
    void removeDevice(int32_t deviceId);

    void setDisabled(bool disabled) { mDisabled = disabled; }
    bool isDisabled() const { return mDisabled; }

    // Physical state of a keyboard key code (0-82) right now, past the blocks.
    static bool isKeyDownNow(int code);
    // Virtual key a keyboard code is read through (0 for none).
    static int virtualKeyOf(int code);
    // Display name of a keyboard code ("A", "Enter", "Home"); null for codes
    // past the keyboard's (83 and up) and below 0.
    static const char* getKeyName(int code);
    // Engine key code of a Windows virtual key (0 when it has none); Delete gives 33.
    static int32_t keyCodeFromVirtualKey(int virtualKey);

    void setImePosition(int x, int y);

    void pushKeyEvent(const KeyEvent& event);
    void pushTextEvent(const TextEvent& event);
    void pushPointerEvent(const PointerEvent& event);
    void takeKeyEvents(std::vector<KeyEvent>& out);
    void takeTextEvents(std::vector<TextEvent>& out);
    void takePointerEvents(std::vector<PointerEvent>& out);

    int8_t mRepeatDelay = 16;
    int8_t mRepeatInterval = 3;
    bool mWindowActive = true;
    bool mMinimized = false;

private:
    void pollKeyboard();
    void advanceRepeatTimers(float speed);

    QorCriticalSection* mLock;
    std::vector<PointerEvent> mPointerEvents;
    std::vector<TextEvent> mTextEvents;
    std::vector<KeyEvent> mKeyEvents;
    std::map<int32_t, QorKeyState> mDevices;
    QorKeyState mFallback;
    bool mDisabled = false;
};
