#include "engine/runtime/QorTaskNodeAtomic.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <atomic>

namespace {
std::atomic<int32_t> gLiveAtomicTaskNodes{0};
} // namespace

QorTNodeAtomicBase::~QorTNodeAtomicBase() = default;

QorTaskNodeAtomic::QorTaskNodeAtomic() {
    ++gLiveAtomicTaskNodes;
}

QorTaskNodeAtomic::~QorTaskNodeAtomic() {
    --gLiveAtomicTaskNodes;
}

QorOVKTypeInfo* QorTaskNodeAtomic::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(QorTaskNodeAtomic)

int32_t QorTaskNodeAtomic::getLiveCount() {
    return gLiveAtomicTaskNodes.load();
}

bool QorTaskNodeAtomic::update() {
    return true;
}

bool QorTaskNodeAtomic::updateTree() {
    // The root's last node is read afresh at every test: updates may attach and detach.
    QorTaskNodeAtomic* current = this;
    for (;;) {
        if (current->mSkip) {
            if (current->getLast() == getLast()) break;
            current = current->getLast()->getNext();
        } else if (!current->update()) {
            if (current == getLast()) break;
            current = current->getNext();
        } else if (current->getLast() == getLast()) {
            current->mFinished = 1;
            current->detach(true);
            break;
        } else {
            QorTaskNodeAtomic* next = current->getLast()->getNext();
            current->mFinished = 1;
            current->detach(true);
            current = next;
        }
    }
    return mFinished != 0;
}
