#pragma once
// Buttons a scene presses by itself (demos, tutorials): per logical button a
// hold time and a trigger mark.

#include <cstdint>
#include <map>

class cVirtualKeyCtrl {
public:
    struct Entry {
        float timeLeft = 0.0f;
        uint8_t trigger = 0;
    };

    bool isOn(int32_t buttonId) const {
        const auto it = mEntries.find(buttonId);
        return it != mEntries.end() && it->second.timeLeft > 0.0f;
    }
    bool isTriggered(int32_t buttonId) const {
        const auto it = mEntries.find(buttonId);
        return it != mEntries.end() && it->second.trigger != 0;
    }

    std::map<int32_t, Entry> mEntries;
};
