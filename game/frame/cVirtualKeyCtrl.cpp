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

const cVirtualKeyCtrl::KeyMarks* cVirtualKeyCtrl::findKeyMarks(int32_t context, uint32_t code) const {
    const auto keys = mKeyMarks.find(context);
    if (keys == mKeyMarks.end()) return nullptr;
    const auto it = keys->second.find(code);
    return it != keys->second.end() ? &it->second : nullptr;
}

bool cVirtualKeyCtrl::hasKeyMarks(int32_t context, uint32_t code) const {
    return findKeyMarks(context, code) != nullptr;
}

bool cVirtualKeyCtrl::isKeyMarkTriggered(int32_t context, uint32_t code) const {
    const KeyMarks* marks = findKeyMarks(context, code);
    return marks && marks->triggered != 0;
}

bool cVirtualKeyCtrl::isKeyMarkRepeated(int32_t context, uint32_t code) const {
    const KeyMarks* marks = findKeyMarks(context, code);
    return marks && marks->repeated != 0;
}

void cVirtualKeyCtrl::step() {
    const QorSApplication* application = QorSApplication::getInstance();
    const float speed = application ? application->speed : 1.0f;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        it->second.trigger = 0;
        it->second.timeLeft -= speed;
        it = it->second.timeLeft <= 0.0f ? mEntries.erase(it) : std::next(it);
    }
    for (auto context = mKeyMarks.begin(); context != mKeyMarks.end();) {
        auto& keys = context->second;
        for (auto it = keys.begin(); it != keys.end();) {
            it->second.timeLeft -= speed;
            it = it->second.timeLeft <= 0.0f ? keys.erase(it) : std::next(it);
        }
        context = keys.empty() ? mKeyMarks.erase(context) : std::next(context);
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
