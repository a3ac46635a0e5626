#pragma once
// A kind handler: how the file engine turns the bytes of a file of one kind
// into a resource. It runs the kind's loader to completion on the calling
// thread and hands back the filled resource; null means the kind makes none.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

#include <cstdint>
#include <functional>

using QorResKindHandler = std::function<QorRes::SPtr(uint32_t nameHash, QorSharedBuffer* buffer)>;

// The handler of a loader with a (name hash, buffer) constructor. The loader
// finishes inside its constructor and dies as soon as the resource is taken.
template <class Loader> QorResKindHandler makeResKindHandler() {
    return [](uint32_t nameHash, QorSharedBuffer* buffer) {
        QorTSharedPointer<Loader> loader(new Loader(nameHash, buffer));
        return QorRes::SPtr(loader->getResource());
    };
}
