#include "engine/script/bindings/QorOVKCallThunk.h"

const char* readOVKTextArg(QorOVKVariable* args, uint32_t i) {
    const char* text = getOVKArg<const char>(args, i);
    return text ? text : "";
}
