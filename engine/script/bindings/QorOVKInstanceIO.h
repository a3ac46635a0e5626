#pragma once
// What the instance array and map share when they write and read elements:
// each element goes through the script instance's own type info.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorListNode.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorTaskScript.h"

#include <cstdint>
#include <cstring>

namespace instanceio {

using Instance = QorTSharedPointer<QorResTaskScriptScope::QorTaskScript>;

inline QorOVKTypeInfo& instanceType() {
    return QorResTaskScriptScope::QorTaskScript::getOVKStaticTypeInfo();
}

// Tells each handler of the ring in order. The next one is taken before each
// call, so a handler may leave the ring while it is told.
template <class Handler, class Call> void tellHandlers(QorListNode& head, Call call) {
    for (QorListNode* node = head.getNext(); node != &head;) {
        QorListNode* next = node->getNext();
        call(*static_cast<Handler*>(node));
        node = next;
    }
}

// Lets every handler of the ring go; they live on with their owners.
inline void unlinkHandlers(QorListNode& head) {
    while (!head.isAlone()) head.getNext()->remove();
}

inline QorString deeper(const QorString& indent) {
    QorString text = indent;
    text += '\t';
    return text;
}

// A null element has no class to name: it is written as null, which a reader skips.
inline void writeInstanceJSON(const Instance& instance, QorString& out, const QorString& indent) {
    if (!instance) {
        out += indent;
        out += "null\n";
        return;
    }
    instanceType().writeJSON(instance.get(), out, indent);
}

// The name of the element's script class; empty for none.
inline QorString className(const Instance& instance) {
    if (instance && instance->getScriptClass()) return instance->getScriptClass()->getName();
    return QorString();
}

// A new instance of the named class of the table, the default table when none.
inline Instance createInstance(QorResTaskScriptScope::QorClassTable* table, const char* name) {
    if (!table) table = getTaskScriptClassTable(calcNameHash(""));
    return Instance(createTaskScript(table, name));
}

inline void appendU32(QorSharedBufferBase& buffer, uint32_t value) {
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    buffer.append(bytes, sizeof bytes);
}

inline void appendText(QorSharedBufferBase& buffer, const QorString& text) {
    buffer.append(text.getText(), text.getLength() + 1);
}

// Reads a number at the cursor; false, with the cursor kept, when it runs past the end.
inline bool readU32(const QorSharedBufferBase& buffer, uint32_t& cursor, uint32_t& value) {
    if (!isInside(cursor, 4, buffer.getSize())) return false;
    value = loadLE32(buffer.getData() + cursor);
    cursor += 4;
    return true;
}

// Reads a zero-terminated text that ends before `limit`; null, with the cursor
// kept, when it does not.
inline const char* readText(const QorSharedBufferBase& buffer, uint32_t& cursor, uint64_t limit) {
    const char* text = textInside(buffer.getData(), limit, cursor);
    if (text) cursor += uint32_t(std::strlen(text) + 1);
    return text;
}

} // namespace instanceio
