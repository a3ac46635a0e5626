#include "game/frame/cVirtualKeyCtrl.h"

#include "engine/runtime/QorSApplication.h"

void cVirtualKeyCtrl::press(uint32_t button, float duration) {
    Entry& entry = mEntries[button];
    entry.timeLeft = duration;
    entry.trigger = 1;
}

bool cVirtualKeyCtrl::isOn(uint32_t button) const {
    const auto it = mEntries.find(button);
    return it != mEntries.end() && it->second.timeLeft > 0.0f;
}

bool cVirtualKeyCtrl::isTrigger(uint32_t button) const {
    const auto it = mEntries.find(button);
    return it != mEntries.end() && it->second.trigger != 0;
}

void cVirtualKeyCtrl::step() {
    const QorSApplication* application = QorSApplication::getInstance();
    const float speed = application ? application->speed : 1.0f;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        it->second.trigger = 0;
        it->second.timeLeft -= speed;
        it = it->second.timeLeft <= 0.0f ? mEntries.erase(it) : std::next(it);
    }
}

CO_FUNC(cVirtualKeyCtrl, main) {
    CO_BEGIN(main);
    for (;;) {
        step();
        CO_SLEEP(0);
    }
    CO_END;
}
