#pragma once
// Buttons a scene presses by itself (event scripts driving the player in
// demos): per logical button a hold time and a trigger mark. A child task of
// its scene, stepped before the scene's task roots, so a press is seen as
// triggered by everything after it in its frame and by the scene's own
// coroutines in the next; then the mark clears and the time runs down.
//
// Besides, per input context (0 the cockpit, 1 the menus), physical key codes
// whose marks stand in for the key's own state in the HUD's button test.

#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <map>

class cVirtualKeyCtrl : public QorTask {
public:
    using SPtr = QorTSharedPointer<cVirtualKeyCtrl>;

    struct Entry {
        uint8_t trigger = 0;
        float timeLeft = 0.0f;
    };

    // The marks of one overridden key; the entry goes when its time is up.
    struct KeyMarks {
        uint8_t held = 0;
        uint8_t triggered = 0;
        uint8_t repeated = 0;
        float timeLeft = 0.0f;
    };

    void press(uint32_t button, float duration);
    bool isOn(uint32_t button) const;
    bool isTrigger(uint32_t button) const;
    void clear() { mEntries.clear(); }
    // Whether the context overrides the key, and its two marks (false when not).
    bool hasKeyMarks(int32_t context, uint32_t code) const;
    bool isKeyMarkTriggered(int32_t context, uint32_t code) const;
    bool isKeyMarkRepeated(int32_t context, uint32_t code) const;
    // Clears the marks and counts the times down by the application speed;
    // entries whose time is up go, key overrides too (their marks stay).
    void step();
    bool main(QorContext& coContext, Stack& coStack) override;

    std::map<uint32_t, Entry> mEntries;
    std::map<int32_t, std::map<uint32_t, KeyMarks>> mKeyMarks;

private:
    const KeyMarks* findKeyMarks(int32_t context, uint32_t code) const;
};
