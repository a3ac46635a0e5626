#include "engine/runtime/QorSInputEng.h"

#include "engine/runtime/QorSync.h"

QorSInputEng::QorSInputEng() : mLock(new QorCriticalSection) {}

QorSInputEng::~QorSInputEng() {
    delete mLock;
    mLock = nullptr;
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

int32_t QorSInputEng::keyCodeFromVirtualKey(int vk) {
    if (vk >= 65 && vk <= 90) return 1 + (vk - 65);
    if (vk >= 112 && vk <= 123) return 37 + (vk - 112);
    if (vk >= 48 && vk <= 57) return 49 + (vk - 48);
    if (vk >= 96 && vk <= 105) return 59 + (vk - 96);
    switch (vk) {
    case 13: return 27;
    case 37: return 28;
    case 39: return 29;
    case 38: return 30;
    case 40: return 31;
    case 9: return 32;
    case 46: return 33;
    case 8: return 35;
    case 27: return 36;
    case 32: return 69;
    case 1: return 70;
    case 4: return 71;
    case 2: return 72;
    case 5: return 73;
    case 6: return 74;
    case 160: return 75;
    case 161: return 76;
    case 162: return 77;
    case 163: return 78;
    case 164: return 79;
    case 165: return 80;
    case 35: return 81;
    case 36: return 82;
    default: return 0;
    }
}
