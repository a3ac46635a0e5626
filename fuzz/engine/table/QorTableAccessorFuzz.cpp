// Compiled table blocks from outside: a block the check accepts must keep
// every record, every pool string and every label lookup inside it.

#include "engine/table/QorTableAccessor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input, so any read past it is caught.
    std::vector<uint8_t> block(data, data + size);
    QorResTaskScriptScope::QorTableAccessor table;
    if (!table.set(block)) return 0;
    const uint8_t* end = block.data() + block.size();
    for (uint32_t i = 0; i < table.size() && i < 4096; ++i) {
        const uint8_t* record = table.get(i);
        if (record < block.data() || record + table.getRecordSize() > end) std::abort();
    }
    if (table.getStringPoolSize() && std::strlen(table.getString(0)) >= table.getStringPoolSize())
        std::abort();
    for (uint32_t n = 0; n < table.getNodeCount() && n < 4096; ++n) {
        const uint32_t label = loadLE32(table.mLabelIndex + n * 16u);
        for (uint32_t key : {label, label - 1, label + 1})
            if (const uint8_t* record = table.getByLabelHash(key))
                if (record < table.mRecords || record + table.getRecordSize() > end) std::abort();
    }
    return 0;
}
