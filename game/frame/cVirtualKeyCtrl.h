#pragma once
// Buttons a scene presses by itself (event scripts driving the player in
// demos): per logical button a hold time and a trigger mark. A child task of
// its scene, stepped before the scene's task roots, so a press is seen as
// triggered by everything after it in its frame and by the scene's own
// coroutines in the next; then the mark clears and the time runs down.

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

    void press(uint32_t button, float duration);
    bool isOn(uint32_t button) const;
    bool isTrigger(uint32_t button) const;
    void clear() { mEntries.clear(); }
    // Clears the marks and counts the times down by the application speed;
    // entries whose time is up go.
    void step();
    bool main(QorContext& coContext, Stack& coStack) override;

    std::map<uint32_t, Entry> mEntries;
};
