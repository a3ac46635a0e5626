#pragma once
// A kind handler: how the file engine turns the bytes of a file of one kind
// into a resource. It runs the kind's loader to completion on the calling
// thread and hands back the filled resource; null means the kind makes none.

#include "engine/core/QorFunction.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

#include <cstdint>

using QorResKindHandler = std::function<QorRes::SPtr(uint32_t nameHash, QorSharedBuffer* buffer)>;

// The handler of a loader with a (name hash, buffer) constructor. The loader
// finishes inside its constructor and dies as soon as the resource is taken.
template <class Loader> QorResKindHandler makeResKindHandler() {
    return [](uint32_t nameHash, QorSharedBuffer* buffer) {
        QorTSharedPointer<Loader> loader(new Loader(nameHash, buffer));
        return QorRes::SPtr(loader->getResource());
    };
}

// A kind whose loader lives with its own subsystem, above the file engine: a
// static registration in that subsystem's library names the kind and its
// handler, and every file engine registers it when it is created. Such a
// library is linked whole (its objects register themselves).
class QorResKindRegistration {
public:
    QorResKindRegistration(const char* extension, QorResKindHandler (*makeHandler)());

    // Calls the function with each registered kind, in no particular order.
    static void forEach(const std::function<void(const char* extension, QorResKindHandler handler)>& fn);

private:
    const char* mExtension;
    QorResKindHandler (*mMakeHandler)();
    QorResKindRegistration* mNext;
};
