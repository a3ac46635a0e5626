#pragma once
// Helpers of the scene tests: finding a work under a task root of the running
// scene, and stepping frames until a condition holds.

#include "engine/scene/QorSSceneContext.h"

#include <cstdint>
#include <functional>

// The first work of the class under a task root of the running scene.
template <class T> T* findUnderRoot(int32_t root) {
    const QorSSceneContext::QorContext* context = QorSSceneContext::getInstance()->getContext();
    if (!context || !context->getTaskRoot(root)) return nullptr;
    for (const auto& child : context->getTaskRoot(root)->getChildList())
        if (auto* work = dynamic_cast<T*>(child.get())) return work;
    return nullptr;
}

// Steps until done holds; the number of steps run, or -1 past the limit.
inline int stepUntil(const std::function<bool()>& done, const std::function<void()>& step, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return i;
        step();
    }
    return -1;
}
