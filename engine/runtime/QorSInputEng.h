#pragma once
// The input engine: key-state blocks per device and the three event queues the
// frame window fills from window messages.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <string>
#include <vector>

class QorCriticalSection;

class QorSInputEng : public QorTSingleton<QorSInputEng> {
public:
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

    void pushKeyEvent(const KeyEvent& event);
    void pushTextEvent(const TextEvent& event);
    void pushPointerEvent(const PointerEvent& event);
    void takeKeyEvents(std::vector<KeyEvent>& out);
    void takeTextEvents(std::vector<TextEvent>& out);
    void takePointerEvents(std::vector<PointerEvent>& out);

    // Engine key code of a Windows virtual key (0 when it has none); Delete gives 33.
    static int32_t keyCodeFromVirtualKey(int virtualKey);

    bool mWindowActive = true;
    bool mMinimized = false;

private:
    QorCriticalSection* mLock;
    std::vector<PointerEvent> mPointerEvents;
    std::vector<TextEvent> mTextEvents;
    std::vector<KeyEvent> mKeyEvents;
};
