// Ambience tables from outside: any bytes make a complete table without
// reading past them, and its zones answer containment tests.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResKindHandler.h"
#include "game/sound/cAMBResUpdater.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(data, uint32_t(size)));
    QorRes::SPtr res = makeResKindHandler<cAMBResUpdater>()(1, buffer.get());
    auto* table = static_cast<cAMBResUpdater::cResATB*>(res.get());
    if (!table || table->getState() != 1) __builtin_trap();
    for (const auto& zone : table->mZones) (void)zone.contains(0.0f, 0.0f);
    return 0;
}
