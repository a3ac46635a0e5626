// The member walk of the reflected forms: the indented JSON object form, the
// one-line type description and the binary record with its layout header.
//
// Member set: the merged one (collectMembers) everywhere a member is walked:
// the JSON writer, the binary writer, the layout header's count and checksum
// and both binary reading paths. A derived type's header then describes the
// table that follows it, and its record reads back by the fast path. The type
// description lists the type's own members, as the editor shows each type's
// own registrations, and names each native callback by its index in the
// native table ("Func"): an address would change from run to run.

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr uint16_t kLayoutVersion = 1;
constexpr uint32_t kEntrySize = 16;

void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void appendUnsigned(QorString& out, uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIu64, value);
    out += text;
}

void appendKey(QorString& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

void appendQuoted(QorString& out, const char* text) {
    out += '"';
    out += text;
    out += '"';
}

// `"key":value`, preceded by ", " unless it opens its object.
void appendPair(QorString& out, const char* key, uint64_t value, bool first = false) {
    if (!first) out += ", ";
    appendKey(out, key);
    appendUnsigned(out, value);
}

// The stored header's fields, checked against the buffer: the header, the
// table and the value area all lie inside the record, and the record inside
// the buffer.
struct StoredHeader {
    uint16_t version = 0;
    uint16_t headerSize = 0;
    uint16_t tableEnd = 0;
    uint16_t count = 0;
    uint32_t totalSize = 0;
    uint32_t typeHash = 0;
    uint32_t checksum = 0;
};

bool readStoredHeader(const QorSharedBufferBase& buffer, uint32_t cursor, StoredHeader& s) {
    const uint32_t size = buffer.getSize();
    if (cursor > size || size - cursor < QorOVKTypeInfo::kLayoutHeaderSize) return false;
    const uint8_t* p = buffer.getData() + cursor;
    s.version = loadLE16(p);
    s.headerSize = loadLE16(p + 2);
    s.tableEnd = loadLE16(p + 4);
    s.count = loadLE16(p + 6);
    s.totalSize = loadLE32(p + 8);
    s.typeHash = loadLE32(p + 12);
    s.checksum = loadLE32(p + 16);
    if (s.headerSize < QorOVKTypeInfo::kLayoutHeaderSize) return false;
    if (uint32_t{s.headerSize} + uint32_t{s.count} * kEntrySize > s.tableEnd) return false;
    if (s.tableEnd > s.totalSize || s.totalSize > size - cursor) return false;
    return true;
}

// The buffer seen up to the end of one record: element readers check their
// reads against its size, so a nested record cannot reach past its own.
class RecordWindow final : public QorSharedBufferBase {
public:
    RecordWindow(const QorSharedBufferBase& whole, uint32_t end) {
        mData = whole.getData();
        mSize = end;
        mCapacity = end;
    }
    ~RecordWindow() override { mData = nullptr; } // the bytes stay the whole buffer's
};

// Reads `count` elements in a row; false when one of them takes nothing (it
// did not fit in the record).
bool readElements(const QorOVKTypeInfo& type, uint8_t* base, uint32_t count,
                  const QorSharedBufferBase& record, uint32_t& cursor) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t before = cursor;
        type.readBinary(base + uint64_t{i} * type.getSize(), record, cursor);
        if (cursor == before) return false;
    }
    return true;
}

} // namespace

void QorOVKTypeInfoImplBase::collectMembers(std::map<uint32_t, QorOVKMemberEntry>& out) const {
    if (const auto* parent = dynamic_cast<const QorOVKTypeInfoImplBase*>(getParent()))
        parent->collectMembers(out);
    for (const auto& [hash, entry] : mMembers) out[hash] = entry;
}

void QorOVKTypeInfoImplBase::describeJSON(QorString& out) const {
    out = "{";
    appendKey(out, "ParentTypeName");
    appendQuoted(out, getParent() ? getParent()->getNameText() : "");
    out += ", ";
    appendKey(out, "TypeName");
    appendQuoted(out, getNameText());
    appendPair(out, "Size", getSize());
    appendPair(out, "AlignedSize", getAlignedSize());

    out += ", ";
    appendKey(out, "VarList");
    out += "[";
    bool firstItem = true;
    for (const auto& [hash, member] : mMembers) {
        out += firstItem ? "{" : ", {";
        firstItem = false;
        appendPair(out, "NameHash", hash, true);
        appendPair(out, "TypeHash", member.mTypeHash);
        appendPair(out, "NumElements", member.mCount);
        appendPair(out, "Offset", member.mOffset);
        appendPair(out, "Const", member.mConst);
        out += "}";
    }
    out += "], ";

    appendKey(out, "FuncList");
    out += "[";
    firstItem = true;
    for (const auto& [hash, function] : mFunctions) {
        out += firstItem ? "{" : ", {";
        firstItem = false;
        appendPair(out, "NameHash", hash, true);
        appendPair(out, "Func", QorOVKNativeTable::addFunction(*this, hash));
        appendPair(out, "Static", function.mStatic);
        out += ", ";
        appendKey(out, "TypeList");
        out += "[";
        bool firstParam = true;
        for (const QorOVKParamDecl& param : function.mParams) {
            out += firstParam ? "{" : ", {";
            firstParam = false;
            appendPair(out, "TypeHash", param.mTypeHash, true);
            appendPair(out, "Const", param.mConst);
            appendPair(out, "Reference", param.mReference);
            appendPair(out, "Pointer", param.mPointer);
            out += "}";
        }
        out += "]}";
    }
    out += "], ";

    appendKey(out, "OpFuncList");
    out += "{";
    bool firstCode = true;
    for (uint32_t code = 0; code < kOVKOperatorCodeCount; ++code) {
        const auto& table = mOperators[code];
        if (table.empty()) continue;
        if (!firstCode) out += ", ";
        firstCode = false;
        out += '"';
        appendUnsigned(out, code);
        out += "\":[";
        firstItem = true;
        for (const auto& [operand, entry] : table) {
            out += firstItem ? "{" : ", {";
            firstItem = false;
            appendPair(out, "TypeHash", operand, true);
            appendPair(out, "Func", QorOVKNativeTable::addOperator(*this, code, operand));
            appendPair(out, "RetTypeHash", entry.mResultTypeHash);
            out += "}";
        }
        out += "]";
    }
    out += "}}";
}

void QorOVKTypeInfoImplBase::writeJSON(const void* object, QorString& out, const QorString& indent) const {
    if (mToTextFn) {
        mToTextFn(object, out, indent);
        return;
    }
    QorString inner = indent;
    inner += '\t';
    out += indent;
    out += "{\n";
    out += inner;
    appendKey(out, "TypeName");
    appendQuoted(out, getNameText());
    out += ",\n";
    out += inner;
    appendKey(out, "MemberList");
    out += "\n";
    out += inner;
    out += "{\n";

    QorString block = inner; // P and two tabs
    block += '\t';
    QorString item = block; // the element indentation, P and four tabs
    item += "\t\t";
    std::map<uint32_t, QorOVKMemberEntry> members;
    collectMembers(members);
    bool first = true;
    for (const auto& [hash, member] : members) {
        if (!first) {
            out += block;
            out += ",\n";
        }
        first = false;
        out += block;
        out += '"';
        appendUnsigned(out, hash);
        out += "\":\n";
        out += block;
        out += "{";
        const QorOVKTypeInfo* type = findOVKTypeInfo(member.mTypeHash);
        if (!type) {
            out += block;
            out += "}\n";
            continue;
        }
        out += block;
        out += '\t';
        appendKey(out, "TypeName");
        appendQuoted(out, type->getNameText());
        out += ",\n";
        out += block;
        out += '\t';
        appendKey(out, "ValueList");
        out += "\n";
        out += block;
        out += "\t[\n";
        const auto* base = static_cast<const uint8_t*>(object) + member.mOffset;
        for (uint32_t i = 0; i < member.mCount; ++i) {
            if (i) {
                out += item;
                out += ",\n";
            }
            type->writeJSON(base + uint64_t{i} * type->getAlignedSize(), out, item);
            out += "\n";
        }
        out += block;
        out += "\t]\n";
        out += block;
        out += "}\n";
    }
    out += inner;
    out += "}\n";
    out += indent;
    out += "}\n";
}

void QorOVKTypeInfoImplBase::readJSON(void* object, const QorJSONValue& json) const {
    if (mReadJSONFn) {
        mReadJSONFn(object, json);
        return;
    }
    if (json.getChild("TypeName")->getValue().getHash() != getNameHash()) return;
    const QorJSONValue* list = json.findChild("MemberList");
    if (!list) return;
    for (const auto& child : list->getChildList()) {
        const auto nameHash = static_cast<uint32_t>(child->getName().getInt());
        const QorOVKMemberEntry* member = findMember(nameHash, nullptr);
        if (!member) continue;
        const QorOVKTypeInfo* stored = findOVKTypeInfo(child->getChild("TypeName")->getValue().getHash());
        const QorOVKTypeInfo* type = findOVKTypeInfo(member->mTypeHash);
        if (!stored || !type || stored->getNameHash() != type->getNameHash()) continue;
        const QorJSONValue* values = child->findChild("ValueList");
        if (!values) continue;
        auto* base = static_cast<uint8_t*>(object) + member->mOffset;
        uint32_t read = 0;
        for (const auto& element : values->getChildList()) {
            if (read >= member->mCount) break;
            stored->readJSON(base + uint64_t{read} * stored->getAlignedSize(), *element);
            ++read;
        }
    }
}

void QorOVKTypeInfo::readJSONText(void* object, const char* text) const {
    QorJSONDecoder::SPtr decoder(new QorJSONDecoder());
    decoder->decode(text ? text : "", true);
    while (!decoder->isIdle()) std::this_thread::yield();
    if (decoder->isSucceeded() && decoder->getRoot()) readJSON(object, *decoder->getRoot());
}

void QorOVKTypeInfoImplBase::getLayoutHeader(const void*, uint8_t* header) const {
    if (loadLE16(mLayoutHeader) == 0) {
        std::map<uint32_t, QorOVKMemberEntry> members;
        collectMembers(members);
        uint32_t checksum = 0;
        for (const auto& [hash, member] : members) checksum ^= member.mTypeHash ^ hash;
        const auto count = static_cast<uint16_t>(members.size());
        uint8_t computed[kLayoutHeaderSize];
        put16(computed, kLayoutVersion);
        put16(computed + 2, kLayoutHeaderSize);
        put16(computed + 4, static_cast<uint16_t>(kLayoutHeaderSize + kEntrySize * count));
        put16(computed + 6, count);
        put32(computed + 8, 0);
        put32(computed + 12, getNameHash());
        put32(computed + 16, checksum);
        std::memcpy(mLayoutHeader, computed, kLayoutHeaderSize);
    }
    std::memcpy(header, mLayoutHeader, kLayoutHeaderSize);
}

void QorOVKTypeInfoImplBase::writeBinary(const void* object, QorSharedBufferBase& buffer) const {
    if (mWriteBinaryFn) {
        mWriteBinaryFn(object, buffer);
        return;
    }
    uint8_t header[kLayoutHeaderSize];
    getLayoutHeader(object, header);
    std::map<uint32_t, QorOVKMemberEntry> members;
    collectMembers(members);
    std::vector<uint8_t> table;
    table.reserve(members.size() * kEntrySize);
    QorSharedBufferBase values;
    for (const auto& [hash, member] : members) {
        // A member type without a type info has no writer; registration makes
        // member types first, so this is a fault of the registering code.
        const QorOVKTypeInfo* type = findOVKTypeInfo(member.mTypeHash);
        uint8_t entry[kEntrySize];
        put32(entry, hash);
        put32(entry + 4, values.getSize());
        put32(entry + 8, type ? type->getNameHash() : member.mTypeHash);
        put32(entry + 12, type ? member.mCount : 0);
        table.insert(table.end(), entry, entry + kEntrySize);
        if (!type) continue;
        const auto* base = static_cast<const uint8_t*>(object) + member.mOffset;
        for (uint32_t i = 0; i < member.mCount; ++i)
            type->writeBinary(base + uint64_t{i} * type->getSize(), values);
    }
    put32(header + 8, static_cast<uint32_t>(kLayoutHeaderSize + table.size() + values.getSize()));
    buffer.append(header, kLayoutHeaderSize);
    if (!table.empty()) buffer.append(table.data(), static_cast<uint32_t>(table.size()));
    if (values.getSize()) buffer.append(values.getData(), values.getSize());
}

// A record that does not fit the buffer, or whose sizes contradict one
// another, is not read: the object keeps its values and the cursor stays, as
// a value reader's does at the end of its data. Every element is read inside
// its record; one that does not fit there fails the whole read the same way
// (members read before it keep their new values).
void QorOVKTypeInfoImplBase::readBinary(void* object, const QorSharedBufferBase& buffer,
                                        uint32_t& cursor) const {
    if (mReadBinaryFn) {
        mReadBinaryFn(object, buffer, cursor);
        return;
    }
    StoredHeader s;
    if (!readStoredHeader(buffer, cursor, s)) return;
    uint8_t own[kLayoutHeaderSize];
    getLayoutHeader(object, own);
    const uint32_t start = cursor;
    const uint32_t end = start + s.totalSize;
    const RecordWindow record(buffer, end);
    std::map<uint32_t, QorOVKMemberEntry> members;
    collectMembers(members);
    auto* bytes = static_cast<uint8_t*>(object);

    const bool sameLayout = s.version == loadLE16(own) && s.headerSize == loadLE16(own + 2) &&
                            s.tableEnd == loadLE16(own + 4) && s.count == loadLE16(own + 6) &&
                            s.typeHash == loadLE32(own + 12) && s.checksum == loadLE32(own + 16);
    if (sameLayout) {
        uint32_t local = start + s.tableEnd;
        for (const auto& [hash, member] : members) {
            const QorOVKTypeInfo* type = findOVKTypeInfo(member.mTypeHash);
            if (!type) continue;
            if (!readElements(*type, bytes + member.mOffset, member.mCount, record, local)) return;
        }
        cursor = end;
        return;
    }

    const uint8_t* table = buffer.getData() + start + s.headerSize;
    const uint32_t valueArea = start + s.tableEnd;
    for (const auto& [hash, member] : members) {
        const uint8_t* entry = nullptr;
        for (uint32_t k = 0; k < s.count && !entry; ++k)
            if (loadLE32(table + k * kEntrySize) == hash) entry = table + k * kEntrySize;
        if (!entry) continue;
        const QorOVKTypeInfo* type = findOVKTypeInfo(member.mTypeHash);
        if (!type) continue;
        const uint32_t valueOffset = loadLE32(entry + 4);
        if (valueOffset > end - valueArea) return;
        uint32_t local = valueArea + valueOffset;
        const uint32_t n = std::min(member.mCount, loadLE32(entry + 12));
        uint8_t* base = bytes + member.mOffset;
        const uint32_t storedType = loadLE32(entry + 8);
        if (storedType == type->getNameHash()) {
            if (!readElements(*type, base, n, record, local)) return;
            continue;
        }
        // Numbers (and bools) convert as an assignment between the native
        // types would; members of any other type keep their values.
        const QorOVKTypeInfo* source = findOVKTypeInfo(storedType);
        uint32_t taken = 0;
        if (source) readOVKConvertedElements(*type, base, *source, n, record, local, &taken);
        if (source && taken != n) return;
    }
    cursor = end;
}
