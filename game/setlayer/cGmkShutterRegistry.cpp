#include "game/setlayer/cGmkShutterRegistry.h"

#include <vector>

namespace {

std::vector<QorTWeakPointer<QorTask>>& entries() {
    static std::vector<QorTWeakPointer<QorTask>> registry;
    return registry;
}

} // namespace

void cGmkShutterRegistry::registerShutter(QorTask* work) {
    if (!work) return;
    for (const auto& entry : entries())
        if (entry.get() == work) return;
    entries().emplace_back(work);
}

void cGmkShutterRegistry::skipAll(const std::function<void(QorTask&)>& visitor) {
    auto& registry = entries();
    // By index: a visitor may register another shutter.
    for (size_t i = 0; i < registry.size();) {
        QorTSharedPointer<QorTask> work = registry[i].lock();
        if (!work) {
            registry.erase(registry.begin() + std::ptrdiff_t(i));
            continue;
        }
        visitor(*work);
        ++i;
    }
}

void (*cGmkShutterRegistry::sSkipMove)(QorTask&) = nullptr;

void cGmkShutterRegistry::skipAll() {
    skipAll([](QorTask& shutter) {
        if (sSkipMove) sSkipMove(shutter);
    });
}

void cGmkShutterRegistry::clearRegistry() {
    entries().clear();
}

size_t cGmkShutterRegistry::getEntryCount() {
    return entries().size();
}
