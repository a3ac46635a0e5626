// Parses any bytes as an XML document and walks the result.

#include "engine/core/QorXMLDecoder.h"
#include "engine/core/QorXMLValue.h"

#include <cstdlib>

namespace {

size_t walk(const QorXMLValue* node) {
    size_t n = 1;
    for (const auto& [hash, attribute] : node->getAttributes()) {
        if (attribute.mName.getHash() != hash) std::abort();
    }
    for (const QorXMLValue::SPtr& child : node->getChildList()) {
        if (child->getParent() != node) std::abort();
        n += walk(child.get());
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QorXMLValue::SPtr root(new QorXMLValue());
    QorXMLDecoder::parseText(*root, reinterpret_cast<const char*>(data), size);
    size_t nodes = walk(root.get());
    size_t threaded = 0;
    for (QorXMLValue* node = root.get();; node = node->getThreadNext()) {
        ++threaded;
        if (node == root->getLastDescendant()) break;
    }
    if (threaded != nodes) std::abort();
    return 0;
}
