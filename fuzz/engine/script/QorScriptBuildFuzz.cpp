// Script builds from outside: the loader must refuse any block whose offsets,
// counts or texts lead outside it, and load what it accepts without reading
// past its end. Each input loads into a fresh table.

#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorScriptBuildLoader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (initOVKTypeSystem(), true);
    (void)ready;
    QorResTaskScriptScope::QorClassTable table;
    const bool loaded = loadScriptBuild({data, size}, table);
    if (loaded != checkScriptBuild({data, size})) std::abort();
    if (!loaded && !table.mTypes.empty()) std::abort();
    return 0;
}
