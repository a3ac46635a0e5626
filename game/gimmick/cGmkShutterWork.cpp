#include "game/gimmick/cGmkShutterWork.h"

#include "engine/runtime/QorColor.h"
#include "game/work/cWorkGroup.h"

#include <vector>

namespace {

std::vector<QorTWeakPointer<cGmkShutterWork>>& shutterRegistryEntries() {
    static std::vector<QorTWeakPointer<cGmkShutterWork>> registry;
    return registry;
}

} // namespace

GMK_DEFINE_DTI(cGmkShutterWork, cGmkWork)

cGmkShutterWork::cGmkShutterWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {}

cGmkShutterWork::~cGmkShutterWork() = default;

void cGmkShutterWork::setBlinkColor(const QorColor& color) {
    mModColor = color;
}

int32_t cGmkShutterWork::getShutterId() {
    return 0;
}

void cGmkShutterWork::requestOpen(const Request&) {}

void cGmkShutterWork::requestClose(const Request&) {}

bool cGmkShutterWork::isStill() {
    return true;
}

bool cGmkShutterWork::checkFlag() {
    return false;
}

void cGmkShutterWork::skipMove() {}

void cGmkShutterWork::registerShutter(cGmkShutterWork* work) {
    if (!work) return;
    for (const auto& entry : shutterRegistryEntries())
        if (entry.get() == work) return;
    shutterRegistryEntries().emplace_back(work);
}

void cGmkShutterWork::skipAll() {
    auto& registry = shutterRegistryEntries();
    // By index: a skip may register another shutter.
    for (size_t i = 0; i < registry.size();) {
        QorTSharedPointer<cGmkShutterWork> work = registry[i].lock();
        if (!work) {
            registry.erase(registry.begin() + std::ptrdiff_t(i));
            continue;
        }
        work->skipMove();
        ++i;
    }
}

void cGmkShutterWork::clearRegistry() {
    shutterRegistryEntries().clear();
}

size_t cGmkShutterWork::getRegistryEntryCount() {
    return shutterRegistryEntries().size();
}

cGmkShutterWork* cGmkShutterWork::findById(int32_t id) {
    cWorkGroup& group = getGmkWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        auto* shutter = QorDTI::castTo<cGmkShutterWork>(static_cast<QorObjectBase*>(member));
        if (shutter && shutter->getShutterId() == id) return shutter;
    }
    return nullptr;
}
