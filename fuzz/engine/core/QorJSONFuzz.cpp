// Parses any bytes as JSON, then checks the tree's threads against its child
// lists and that a clone has the same shape.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"

#include <cstdlib>

namespace {

size_t countByChildren(const QorJSONValue* node) {
    size_t n = 1;
    for (const QorJSONValue::SPtr& child : node->getChildList()) n += countByChildren(child.get());
    return n;
}

size_t countByThread(QorJSONValue* root) {
    size_t n = 0;
    for (QorJSONValue* node = root;; node = node->getThreadNext()) {
        ++n;
        if (node->getThreadNext()->getThreadPrev() != node) std::abort();
        if (node == root->getLastDescendant()) break;
    }
    if (root->getLastDescendant()->getThreadNext() != root) std::abort();
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QorJSONValue::SPtr root(new QorJSONValue());
    QorJSONDecoder::parseText(*root, reinterpret_cast<const char*>(data), size);
    size_t nodes = countByChildren(root.get());
    if (countByThread(root.get()) != nodes) std::abort();
    QorJSONValue::SPtr copy = root->clone();
    if (countByThread(copy.get()) != nodes) std::abort();
    for (const QorJSONValue::SPtr& child : root->getChildList()) {
        if (!root->findChild(child->getName())) std::abort();
    }
    return 0;
}
