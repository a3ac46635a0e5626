// Text resources from outside: any bytes must be refused, or load, expand and
// be written back without reading past them or searching for ever.

#include "engine/core/QorSharedBuffer.h"
#include "game/text/cTextRes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(data, uint32_t(size)));
    cTextRes res(1);
    if (!res.expand(buffer.get())) return 0;
    (void)res.findParagraph("A", 0, "k");
    for (uint32_t hash : {0u, 0x80000000u, 0xFFFFFFFFu}) (void)res.findSection(hash);
    res.setModified(1);
    res.commit();
    return 0;
}
